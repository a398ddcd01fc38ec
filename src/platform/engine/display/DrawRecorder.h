// DrawRecorder: the frame's draws as a list, replayed into the renderer at the end. Replay starts
// from the last draw that covers the whole target with opaque pixels, so screens hidden under a
// full-screen popup cost nothing to fill (the window renderer is fill-bound without a GPU), and
// draws that land outside the target or the clip are not recorded at all.
//
//   recorder.Begin(w, h);
//   recorder.Record(copy, opaque);                      // or RecordClip, or a geometry batch:
//   recorder.BeginGeometry(); recorder.AddVertex(v)…; recorder.AddIndex(i)…; recorder.EndGeometry(tex);
//   recorder.Replay(renderer);
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "DrawnArea.h"

namespace eng {

class DrawRecorder {
public:
    struct DrawCmd {
        enum class Kind : uint8_t { Copy, CopyTurned, Fill, Geometry, Clip } kind;
        SDL_Texture* tex = nullptr;
        SDL_Color col{};
        SDL_Rect src{};           // Copy, CopyTurned; Clip: the rect (w == 0: none)
        SDL_FRect dst{};          // Copy, Fill; CopyTurned: before turning about its centre
        double angle = 0;         // CopyTurned: degrees, clockwise on the screen
        bool flipped = false;     // CopyTurned: upside down before turning
        bool opaque = false;      // Copy, Fill: no transparent pixel (drawn without blending at full alpha)
        int v0 = 0, vn = 0, i0 = 0, in = 0;   // Geometry: ranges in the frame's vertex and index lists
        SDL_Rect cut{};           // Copy, Fill (w > 0): drawn only inside it, a part of the clip in force
    };

    // Starts a frame into a target of w x h pixels.
    void Begin(int w, int h);
    // `opaque`: the draw's pixels have no transparency, so covering the target it hides the rest.
    void Record(const DrawCmd& c, bool opaque);
    void RecordClip(const SDL_Rect* r);   // null: no clip
    // One geometry draw: vertices and indices (relative to this draw's first vertex) added between
    // BeginGeometry and EndGeometry; nothing is recorded without indices.
    void BeginGeometry();
    void AddVertex(const SDL_Vertex& v) { verts_.push_back(v); }
    void AddIndex(int i) { idx_.push_back(i); }
    int GeometryVertices() const { return static_cast<int>(verts_.size()) - geomV_; }
    // `software`: the draw goes to SDL's software renderer, whose textured triangles overflow
    // (and read pixels outside the texture) once a triangle's area times the texture's side passes
    // an int; such triangles are cut into four, as often as it takes.
    void EndGeometry(SDL_Texture* tex, bool software = false);
    // Draws the recorded frame: from the last covering command, or over a white clear. With
    // `occlude`, what the frame's largest opaque draw hides of the draws before it is left out
    // (those inside it wholly, large ones around it drawn in clipped parts): for renderers whose
    // clip only masks pixels (not the software one, which shifts a clipped scaled copy). With
    // `batch`, draws move up beside earlier ones of the same texture and blending when nothing
    // drawn between reaches their pixels, so the renderer gets fewer, larger batches and every
    // pixel the same draws in the same order; on any renderer but SDL's software one (whose copies
    // are faster than its triangles), each run of copies of one texture and blending then goes to
    // it as one set of triangles, a draw call instead of one a copy.
    void Replay(SDL_Renderer* renderer, bool occlude = false, bool batch = false);
    // What Replay fills, each draw cut to the target and the clip in force (triangles uncut).
    DrawnArea Drawn() const;
    // Runs of draws of one kind, texture and blending in a row in the last replay: the batches
    // the renderer gets (counted when asked).
    int Batches() const;

private:
    bool Covers(const SDL_FRect& dst) const;
    void DrawRun(SDL_Renderer* renderer, size_t from, size_t to);
    bool Shows(float x0, float y0, float x1, float y1) const;   // reaches the target inside the clip

    std::vector<SDL_Vertex> verts_;
    std::vector<int> idx_;
    std::vector<DrawCmd> cmds_;
    int geomV_ = 0, geomI_ = 0;   // where the geometry being added starts
    int targetW_ = 0, targetH_ = 0;
    bool clipped_ = false;
    SDL_Rect clip_{};   // while clipped_
    size_t cover_ = SIZE_MAX;   // the last command that hides everything recorded before it
    std::vector<SDL_Vertex> runVerts_;   // DrawRun's scratch
    std::vector<int> runIdx_;
    std::vector<DrawCmd> occluded_;   // Occlude's and Batch's list, swapped in
    size_t replayedFrom_ = 0;   // the last replay's first command
    struct Box {
        float x0, y0, x1, y1;
    };
    // Batch's runs: what they draw with (a draw with its own cut joins none), the box of their
    // pixels, their commands.
    struct Run {
        DrawCmd::Kind kind;
        SDL_Texture* tex;
        bool replaces, joins;
        Box box;
        std::vector<size_t> cmds;
    };
    std::vector<Run> runs_;
    std::vector<Box> boxes_;   // each command's pixels, by its place in the list

    void Occlude();
    void Batch(size_t from);
    void SplitWideTriangles(SDL_Texture* tex);
};

}  // namespace eng
