// Placeholder until the viewer lands.
#include "script_model.h"
