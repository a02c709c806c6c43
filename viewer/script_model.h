#pragma once
// Placeholder until the viewer lands.
