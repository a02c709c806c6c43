#pragma once
// Whether this run can draw with OpenGL. The offscreen and minimal platforms
// have no context a GL widget can live with (the widget crashes there), and a
// display without a working driver fails to make one current: both get the
// painter view instead.

namespace zentq3d {

bool openGlUsable();

}  // namespace zentq3d
