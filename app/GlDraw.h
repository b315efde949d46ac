#pragma once
// Puts ImGui's draw data on the screen with OpenGL's fixed-function pipeline (no shader
// to compile), each command from its own place in the vertex buffer: a frame may hold any
// number of vertices, ImGui starting a new block of 16-bit indices every 65,536.
struct ImDrawData;

namespace app {

// Tells ImGui that this is its renderer and that it honours the commands' vertex offsets.
// After ImGui::CreateContext.
void StartGlDraw();
// Before ImGui::DestroyContext.
void StopGlDraw();

// Draws the frame's lists into the current framebuffer, clipped by each command's rectangle.
void GlDraw(const ImDrawData* data);

}  // namespace app
