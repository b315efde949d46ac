/*
 * Replays ImGui's draw lists through OpenGL's client-side vertex arrays. Fixed state and the
 * projection are set once per call; then each list is walked command by command, its clip
 * rectangle becoming the scissor box before its texture is bound and its range of indices drawn.
 * The arrays point straight into the list's own memory, so the draw data must stay alive until the
 * call returns. Starting and stopping only mark the current ImGui context, while drawing needs a
 * current OpenGL context.
 */
#include "app/GlDraw.h"

#include <GL/gl.h>
#include <imgui.h>

#include <cstddef>
#include <cstdint>

namespace app {

namespace {

// Stopping compares this pointer, not the text, to tell whether the registration is still its own.
constexpr const char* kName = "vardelo_gl";

// The state the lists are drawn in: alpha blending, no depth or culling, a clip rectangle
// a command, textures modulated by the vertex colour, and window pixels with y down.
void SetUpState(const ImDrawData& d, int fbW, int fbH) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_SMOOTH);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glViewport(0, 0, fbW, fbH);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double left = d.DisplayPos.x, top = d.DisplayPos.y;
    // Giving the larger y as the bottom edge turns the axis over. With DisplayPos (0, 0) and a
    // display 960 high, y = 0 lands at the top of the viewport and y = 960 at its bottom.
    glOrtho(left, left + d.DisplaySize.x, top + d.DisplaySize.y, top, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The arrays read from `first` on: a command's indices count from its own first vertex.
void PointAt(const ImDrawVert* first) {
    // offsetof counts in bytes, hence the cast; the stride is a whole vertex because position,
    // texture coordinate and colour are interleaved.
    const auto* bytes = reinterpret_cast<const unsigned char*>(first);
    glVertexPointer(2, GL_FLOAT, sizeof(ImDrawVert), bytes + offsetof(ImDrawVert, pos));
    glTexCoordPointer(2, GL_FLOAT, sizeof(ImDrawVert), bytes + offsetof(ImDrawVert, uv));
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(ImDrawVert), bytes + offsetof(ImDrawVert, col));
}

}  // namespace

void StartGlDraw() {
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = kName;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
}

void StopGlDraw() {
    ImGuiIO& io = ImGui::GetIO();
    // Leaves the context alone when another renderer has registered itself, or when this has run
    // already and the name is null.
    if (io.BackendRendererName != kName) return;
    io.BackendRendererName = nullptr;
    io.BackendFlags &= ~ImGuiBackendFlags_RendererHasVtxOffset;
}

void GlDraw(const ImDrawData* d) {
    if (!d || !d->Valid) return;
    const ImVec2 scale = d->FramebufferScale, origin = d->DisplayPos;
    const int fbW = static_cast<int>(d->DisplaySize.x * scale.x), fbH = static_cast<int>(d->DisplaySize.y * scale.y);
    // A zero display size or scale ends here, before any OpenGL state is touched.
    if (fbW <= 0 || fbH <= 0) return;
    SetUpState(*d, fbW, fbH);
    constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < d->CmdListsCount; ++n) {
        const ImDrawList* list = d->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        // Kept per list: each list has its own vertex buffer, so an equal offset in the next list
        // still means another address.
        bool pointed = false;
        unsigned int from = 0;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                if (cmd.UserCallback == ImDrawCallback_ResetRenderState) SetUpState(*d, fbW, fbH);
                else cmd.UserCallback(list, &cmd);
                // A callback may have moved the array pointers, so the next command sets them
                // again even at an unchanged offset.
                pointed = false;
                continue;
            }
            if (cmd.ElemCount == 0) continue;
            // The clip rectangle in framebuffer pixels (GL counts rows from the bottom).
            const float x0 = (cmd.ClipRect.x - origin.x) * scale.x, y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - origin.x) * scale.x, y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            // glScissor rejects a negative size and would leave the previous command's box in
            // force.
            if (x1 <= x0 || y1 <= y0) continue;
            if (!pointed || cmd.VtxOffset != from) {
                PointAt(vertices + cmd.VtxOffset);
                from = cmd.VtxOffset;
                pointed = true;
            }
            // The box is given by its lower-left corner: in a framebuffer 960 high, a clip from y
            // 100 to 300 starts at row 660 and is 200 high.
            glScissor(static_cast<int>(x0), static_cast<int>(static_cast<float>(fbH) - y1), static_cast<int>(x1 - x0),
                      static_cast<int>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), kIndexType, indices + cmd.IdxOffset);
        }
    }
    // Clearing the next frame clears the whole window.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace app
