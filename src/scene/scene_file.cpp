// Scene-file forms of the scene classes. (Being written: the text file primitives land next.)
#include "scene/group.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_root.h"

void TGroup::ReadComp() {}
void TGroup::WriteComp() {}
void TLens::ReadComp() { TGroup::ReadComp(); }
void TLens::WriteComp() { TGroup::WriteComp(); }
void TSferMirror::ReadComp() { TGroup::ReadComp(); }
void TSferMirror::WriteComp() { TGroup::WriteComp(); }
void TPlate::ReadComp() { TGroup::ReadComp(); }
void TPlate::WriteComp() { TGroup::WriteComp(); }
void TLumoApp::ReadComp() {}
void TLumoApp::WriteComp() {}

std::unique_ptr<TLumoApp> TLumoApp::Load(TLumoWin* cWinMain) {
    auto root = std::make_unique<TLumoApp>(cWinMain);
    root->ReadComp();
    return root;
}

std::unique_ptr<TGroup> TLumoApp::GetFromDet(PDeter n) {
    switch (n) {
        case det_Plate:
            return TGroup::Load<TPlate>(this);
        case det_Lens:
            return TGroup::Load<TLens>(this);
        case det_SferMir:
            return TGroup::Load<TSferMirror>(this);
        default:
            return nullptr;
    }
}
