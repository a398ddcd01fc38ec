#include "modes/CommentFrame.h"

#include <memory>

#include "core/DataCenter.h"
#include "platform/engine/Image.h"
#include "platform/engine/Random.h"
#include "platform/engine/Text.h"

namespace fw {

void CommentFrame::Awake() {
    _commentText = Require<eng::Text>("commentText", "Prefabs/CommentFrame");
    _scoreText = Require<eng::Text>("scoreText", "Prefabs/CommentFrame");
    _icons = Require<eng::Node>("icons", "Prefabs/CommentFrame");
    _bubble = Require<eng::Node>("bubble", "Prefabs/CommentFrame");
    _oneLineHeight = RectSize().y;
    _oneLineTextSize = _commentText->RectSize();
    _oneLineTextPos = _commentText->AnchoredPosition();
}

void CommentFrame::SetInfoCommentFrame(const std::string& cmt) {
    auto& rng = eng::Random::Get();
    const auto& emoji = DataCenter::Get()._listEmojiIcon;
    _listIconIndex.clear();
    for (int i = 0; i < static_cast<int>(emoji.size()); ++i) _listIconIndex.push_back(i);
    int count = rng.Range(1, 4);
    int number = rng.Range(95, 601);
    _commentText->SetText(cmt);
    _scoreText->SetText(std::to_string(number));
    FitBubble();

    // The row holds only this comment's emoji: earlier icons go at once (frames are reused).
    for (int i = _icons->ChildCount() - 1; i >= 0; --i) _icons->Child(i)->DestroyImmediate();
    for (int k = 0; k < count && !_listIconIndex.empty(); ++k) {
        int pos = rng.Range(0, static_cast<int>(_listIconIndex.size()));
        auto* icon = _icons->AddChild(std::make_unique<eng::Image>("emoji"));
        icon->SetSize({44, 44});
        icon->SetPreserveAspect(true);
        icon->SetRaycastTarget(false);
        icon->SetSprite(emoji[_listIconIndex[pos]]);
        _listIconIndex.erase(_listIconIndex.begin() + pos);
    }
}

void CommentFrame::FitBubble() {
    // A comment that wraps gets a taller bubble with both lines inside its body (the tail takes
    // the bottom of the picture); a frame from the pool is set back for a one-line comment.
    _commentText->SetSize(_oneLineTextSize);
    _commentText->SetAnchoredPosition(_oneLineTextPos);
    bool twoLines = _commentText->PreferredSize().y > 1.5f * static_cast<float>(_commentText->FontSize());
    float h = twoLines ? _oneLineHeight + kSecondLine : _oneLineHeight;
    SetSize({RectSize().x, h});
    _bubble->SetSize({_bubble->RectSize().x, h});
    if (twoLines) {
        _commentText->SetSize({_oneLineTextSize.x, _oneLineTextSize.y + kSecondLine});
        _commentText->SetAnchoredPosition({_oneLineTextPos.x, _oneLineTextPos.y + kTailLift});
    }
}

}  // namespace fw
