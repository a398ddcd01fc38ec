// CommentFrame: one audience comment bubble: the comment, a number, and one to three emoji.
// Frames are pooled by the popup that shows them (CommentFeed) and refilled on reuse.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace eng { class Text; }

namespace fw {

class CommentFrame : public eng::Node {
public:
    explicit CommentFrame(std::string name = "CommentFrame") : eng::Node(std::move(name)) {}
    const char* TypeName() const override { return "CommentFrame"; }
    void Awake() override;

    void SetInfoCommentFrame(const std::string& cmt);
    int FrameIndex() const { return _index; }
    void SetFrameIndex(int i) { _index = i; }

    eng::Text* CommentText() const { return _commentText; }
    eng::Text* ScoreText() const { return _scoreText; }
    eng::Node* Icons() const { return _icons; }

private:
    static constexpr float kSecondLine = 28.f;   // what a second line of the comment adds
    static constexpr float kTailLift = 6.f;      // the bubble's body sits this far above its middle
    void FitBubble();

    eng::Text* _commentText = nullptr;
    eng::Node* _bubble = nullptr;
    float _oneLineHeight = 0;
    eng::Vec2 _oneLineTextSize{}, _oneLineTextPos{};
    eng::Text* _scoreText = nullptr;
    eng::Node* _icons = nullptr;
    int _index = 0;
    std::vector<int> _listIconIndex;
};

}  // namespace fw
