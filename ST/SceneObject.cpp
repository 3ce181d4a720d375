#include "ST/SceneObject.h"

namespace ZST {

int STO::Update(int, int) {
    return 0;
}

int STO::Draw(int) {
    return 0;
}

int STO::GetClassFlag() {
    return 0;
}

void STO::SetScale(float sx, float sy) {
    scaleX = sx;
    scaleY = sy;
}

int64_t STE::Update() {
    return 0;
}

void STE::Draw() {}

void UpdateEffects(std::vector<std::unique_ptr<STE>>& effects) {
    // Index walk: after an erase the next effect has moved into the same slot.
    for (size_t i = 0; i < effects.size();) {
        if (effects[i]->Update() == -1)
            effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void DrawEffects(const std::vector<std::unique_ptr<STE>>& effects) {
    for (const auto& effect : effects)
        effect->Draw();
}

} // namespace ZST
