// SPDX-License-Identifier: GPL-3.0-or-later
// The scene file forms of the scene classes: one value per line on the text file each is
// handed, a signature line, then one record per component of the root.
#include <iterator>
#include <string>
#include <vector>

#include "foundation/glass_table.h"
#include "persistence/text_file.h"
#include "scene/component_kinds.h"
#include "scene/group.h"
#include "scene/lens.h"
#include "scene/plate.h"
#include "scene/scene_root.h"

namespace {

const char* const kSignature = "VIRO CORP. 1996 TELPRAX ";
const char* const kElement = "ELEMENT";

bool IsBlank(const std::string& s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}

}  // namespace

// The head of a record after its kind code; the code itself belongs to the root's reader.
void TGroup::ReadComp(TextFile& F) {
    F.ReadStr(Name);
    F.ReadInt(Ind);
    F.ReadReal(Coord.X);
    F.ReadReal(Coord.Y);
    F.ReadReal(Coord.A);
}

void TGroup::WriteComp(TextFile& F) {
    F.WriteInt(Deter);
    F.WriteStr(Name);
    F.WriteInt(Ind);
    F.WriteReal(Coord.X);
    F.WriteReal(Coord.Y);
    F.WriteReal(Coord.A);
}

void TLens::ReadComp(TextFile& F) {
    TGroup::ReadComp(F);
    F.ReadReal(Data.Rad1);
    F.ReadReal(Data.Rad2);
    F.ReadReal(Data.Dist);
    F.ReadReal(Data.Dsvet);
    F.ReadInt(Data.Typ1);
    F.ReadInt(Data.Typ2);
    Data.Ind = Ind;  // the head's glass line is the lens's glass
}

void TLens::WriteComp(TextFile& F) {
    TGroup::WriteComp(F);
    F.WriteReal(Data.Rad1);
    F.WriteReal(Data.Rad2);
    F.WriteReal(Data.Dist);
    F.WriteReal(Data.Dsvet);
    F.WriteInt(Data.Typ1);
    F.WriteInt(Data.Typ2);
}

// A mirror stores only its radius and field; its lens data is derived from them.
void TSferMirror::ReadComp(TextFile& F) {
    TGroup::ReadComp(F);
    F.ReadReal(Rad);
    F.ReadReal(Al);
}

void TSferMirror::WriteComp(TextFile& F) {
    TGroup::WriteComp(F);
    F.WriteReal(Rad);
    F.WriteReal(Al);
}

void TPlate::ReadComp(TextFile& F) {
    TGroup::ReadComp(F);
    F.ReadInt(Da.T1);
    F.ReadInt(Da.T2);
    F.ReadInt(Da.T3);
    F.ReadInt(Da.T4);
    F.ReadReal(Da.X1);
    F.ReadReal(Da.Y1);
    F.ReadReal(Da.X2);
    F.ReadReal(Da.Y2);
    F.ReadReal(Da.X3);
    F.ReadReal(Da.Y3);
    F.ReadReal(Da.X4);
    F.ReadReal(Da.Y4);
    Da.Ind = Ind;
}

void TPlate::WriteComp(TextFile& F) {
    TGroup::WriteComp(F);
    F.WriteInt(Da.T1);
    F.WriteInt(Da.T2);
    F.WriteInt(Da.T3);
    F.WriteInt(Da.T4);
    F.WriteReal(Da.X1);
    F.WriteReal(Da.Y1);
    F.WriteReal(Da.X2);
    F.WriteReal(Da.Y2);
    F.WriteReal(Da.X3);
    F.WriteReal(Da.Y3);
    F.WriteReal(Da.X4);
    F.WriteReal(Da.Y4);
}

// Reads the file F (the scene file, or memory) into the root. Every
// whole component read stays; the reading stops at the first record that cannot be one, and
// LoadReport says whether that was the clean end of the file. The file is closed afterwards,
// whatever happened.
void TLumoApp::ReadComp(TextFile& F) {
    LoadReport = {};
    const auto stop = [this](LoadOutcome outcome, int line) {
        LoadReport.Outcome = outcome;
        LoadReport.Line = line;
    };
    const bool& failed = F.Error();
    // In the order of the file; they go to the front of the list together at the end, as
    // inserting each at index 0 would put them, without moving the list once per component.
    std::vector<std::unique_ptr<TGroup>> read;
    F.Bind();
    F.Reset();
    if (failed) {
        stop(LoadOutcome::OpenFailed, 0);
    } else {
        std::string line;
        F.ReadStr(line);  // the signature is passed over, whatever it holds
        LoadReport.Signed = line == kSignature;
        for (;;) {
            // A read failure or an ill-formed number in the record before.
            if (failed) {
                stop(LoadOutcome::StoppedEarly, F.LastReadLine());
                break;
            }
            if (F.Ended()) {
                if (failed) stop(LoadOutcome::StoppedEarly, F.LastReadLine());
                break;
            }
            F.ReadStr(line);
            if (failed) continue;
            const int recordLine = F.LastReadLine();
            if (line != kElement) {
                // A file may end in empty lines; anything else is not a record.
                if (!IsBlank(line))
                    stop(LoadOutcome::StoppedEarly, recordLine);
                else if (!F.RestIsBlank())
                    stop(LoadOutcome::StoppedEarly, F.LastReadLine());
                break;
            }
            PDeter code = 0;
            F.ReadInt(code);
            if (failed) continue;
            std::unique_ptr<TGroup> component = code == 0 ? nullptr : GetFromDet(code, F);
            if (!component) {
                stop(LoadOutcome::StoppedEarly, F.LastReadLine());
                break;
            }
            // A field that did not read leaves a damaged record: its component would be built
            // from what happened to be there, so it never enters the scene.
            if (failed) {
                stop(LoadOutcome::StoppedEarly, F.LastReadLine());
                break;
            }
            // A glass outside the table would end the program at the first ray through it.
            if (!IsGlassNumber(component->Ind)) {
                stop(LoadOutcome::StoppedEarly, recordLine);
                break;
            }
            read.push_back(std::move(component));
            // The file ended inside the record: built from what was there, but not whole.
            if (F.ReadPastEnd()) {
                stop(LoadOutcome::StoppedEarly, recordLine);
                break;
            }
        }
    }
    // A value read from a line that the end of the file cut may itself be cut ("5" of "50"):
    // what was read is kept, and the cut is what the report tells.
    if (LoadReport.Outcome != LoadOutcome::OpenFailed && F.CutLine() > 0)
        stop(LoadOutcome::Cut, F.CutLine());
    LoadReport.Read = static_cast<int>(read.size());
    LoadReport.Overlong = F.OverlongLine() > 0;
    Slave.insert(Slave.begin(), std::make_move_iterator(read.rbegin()),
                 std::make_move_iterator(read.rend()));
    SlavesChanged();
    LoadStoppedEarly = LoadReport.Outcome != LoadOutcome::Clean;
    F.Discard();
}

void TLumoApp::WriteComp(TextFile& F) {
    const bool& failed = F.Error();
    F.Rewrite();
    if (failed) return;
    F.WriteStr(kSignature);
    for (int i = 0; i < GetCount(); ++i) {
        F.WriteStr(kElement);
        GetEl(i)->WriteComp(F);
    }
}

std::unique_ptr<TLumoApp> TLumoApp::Load(TLumoWin* cWinMain) {
    return Load(cWinMain, TextFile::SceneFile());
}

std::unique_ptr<TLumoApp> TLumoApp::Load(TLumoWin* cWinMain, TextFile& F) {
    auto root = std::make_unique<TLumoApp>(cWinMain);
    root->ReadComp(F);
    return root;
}

std::unique_ptr<TGroup> TLumoApp::GetFromDet(PDeter n, TextFile& F) {
    const ComponentKind* kind = KindOfCode(n);
    return kind ? kind->load(this, F) : nullptr;
}
