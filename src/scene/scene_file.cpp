// The scene file forms of the scene classes: one value per line through the text file
// primitives, a signature line, then one record per component of the root.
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
void TGroup::ReadComp() {
    ReadStr(Name);
    ReadInt(Ind);
    ReadReal(Coord.X);
    ReadReal(Coord.Y);
    ReadReal(Coord.A);
}

void TGroup::WriteComp() {
    WriteInt(Deter);
    WriteStr(Name);
    WriteInt(Ind);
    WriteReal(Coord.X);
    WriteReal(Coord.Y);
    WriteReal(Coord.A);
}

void TLens::ReadComp() {
    TGroup::ReadComp();
    ReadReal(Data.Rad1);
    ReadReal(Data.Rad2);
    ReadReal(Data.Dist);
    ReadReal(Data.Dsvet);
    ReadInt(Data.Typ1);
    ReadInt(Data.Typ2);
    Data.Ind = Ind;  // the head's glass line is the lens's glass
}

void TLens::WriteComp() {
    TGroup::WriteComp();
    WriteReal(Data.Rad1);
    WriteReal(Data.Rad2);
    WriteReal(Data.Dist);
    WriteReal(Data.Dsvet);
    WriteInt(Data.Typ1);
    WriteInt(Data.Typ2);
}

// A mirror stores only its radius and field; its lens data is derived from them.
void TSferMirror::ReadComp() {
    TGroup::ReadComp();
    ReadReal(Rad);
    ReadReal(Al);
}

void TSferMirror::WriteComp() {
    TGroup::WriteComp();
    WriteReal(Rad);
    WriteReal(Al);
}

void TPlate::ReadComp() {
    TGroup::ReadComp();
    ReadInt(Da.T1);
    ReadInt(Da.T2);
    ReadInt(Da.T3);
    ReadInt(Da.T4);
    ReadReal(Da.X1);
    ReadReal(Da.Y1);
    ReadReal(Da.X2);
    ReadReal(Da.Y2);
    ReadReal(Da.X3);
    ReadReal(Da.Y3);
    ReadReal(Da.X4);
    ReadReal(Da.Y4);
    Da.Ind = Ind;
}

void TPlate::WriteComp() {
    TGroup::WriteComp();
    WriteInt(Da.T1);
    WriteInt(Da.T2);
    WriteInt(Da.T3);
    WriteInt(Da.T4);
    WriteReal(Da.X1);
    WriteReal(Da.Y1);
    WriteReal(Da.X2);
    WriteReal(Da.Y2);
    WriteReal(Da.X3);
    WriteReal(Da.Y3);
    WriteReal(Da.X4);
    WriteReal(Da.Y4);
}

// Reads the scene file (or the file the primitives are redirected to) into the root. Every
// whole component read stays; the reading stops at the first record that cannot be one, and
// LoadReport says whether that was the clean end of the file. The file is closed afterwards,
// whatever happened.
void TLumoApp::ReadComp() {
    LoadReport = {};
    const auto stop = [this](LoadOutcome outcome, int line) { LoadReport = {outcome, line}; };
    const bool& failed = CurrentTextFile().Error();
    // In the order of the file; they go to the front of the list together at the end, as
    // inserting each at index 0 would put them, without moving the list once per component.
    std::vector<std::unique_ptr<TGroup>> read;
    OpFile();
    ResetFile();
    if (failed) {
        stop(LoadOutcome::OpenFailed, 0);
    } else {
        std::string line;
        ReadStr(line);  // the signature is passed over, whatever it holds
        for (;;) {
            // A read failure or an ill-formed number in the record before.
            if (failed) {
                stop(LoadOutcome::StoppedEarly, LastReadLine());
                break;
            }
            if (FileEnded()) {
                if (failed) stop(LoadOutcome::StoppedEarly, LastReadLine());
                break;
            }
            ReadStr(line);
            if (failed) continue;
            const int recordLine = LastReadLine();
            if (line != kElement) {
                // A file may end in empty lines; anything else is not a record.
                if (!IsBlank(line))
                    stop(LoadOutcome::StoppedEarly, recordLine);
                else if (!RestIsBlank())
                    stop(LoadOutcome::StoppedEarly, LastReadLine());
                break;
            }
            PDeter code = 0;
            ReadInt(code);
            if (failed) continue;
            std::unique_ptr<TGroup> component = code == 0 ? nullptr : GetFromDet(code);
            if (!component) {
                stop(LoadOutcome::StoppedEarly, LastReadLine());
                break;
            }
            // A field that did not read leaves a damaged record: its component would be built
            // from what happened to be there, so it never enters the scene.
            if (failed) {
                stop(LoadOutcome::StoppedEarly, LastReadLine());
                break;
            }
            // A glass outside the table would end the program at the first ray through it.
            if (!IsGlassNumber(component->Ind)) {
                stop(LoadOutcome::StoppedEarly, recordLine);
                break;
            }
            read.push_back(std::move(component));
            // The file ended inside the record: built from what was there, but not whole.
            if (ReadPastEnd()) {
                stop(LoadOutcome::StoppedEarly, recordLine);
                break;
            }
        }
    }
    Slave.insert(Slave.begin(), std::make_move_iterator(read.rbegin()),
                 std::make_move_iterator(read.rend()));
    SlavesChanged();
    LoadStoppedEarly = LoadReport.Outcome != LoadOutcome::Clean;
    DiscardFile();
}

void TLumoApp::WriteComp() {
    const bool& failed = CurrentTextFile().Error();
    RewriteFile();
    if (failed) return;
    WriteStr(kSignature);
    for (int i = 0; i < GetCount(); ++i) {
        WriteStr(kElement);
        GetEl(i)->WriteComp();
    }
    // A scene written to memory is no save.
    if (!failed && &CurrentTextFile() == &TextFile::SceneFile()) FlagSave = true;
}

std::unique_ptr<TLumoApp> TLumoApp::Load(TLumoWin* cWinMain) {
    auto root = std::make_unique<TLumoApp>(cWinMain);
    root->ReadComp();
    return root;
}

std::unique_ptr<TGroup> TLumoApp::GetFromDet(PDeter n) {
    const ComponentKind* kind = KindOfCode(n);
    return kind ? kind->load(this) : nullptr;
}
