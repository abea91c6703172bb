// The choice controls that the options dialog and the first-run wizard share: the skin list with its
// description, author and preview picture, the character grid and its preview, and the short busy
// wait around calls into the speech engine.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "core/TextListModel.h"
#include "setup/logic/CharacterGridModel.h"
#include "setup/logic/PluginScan.h"

namespace speech {
class TtsControl;
struct ChantResource;
}  // namespace speech

class QAbstractItemView;
class QLabel;
class QListView;
class QTableView;

namespace core {
class App;
}

namespace setup {

// Screen pixels per twip on the forms of this program.
inline constexpr int kTwipsPerPixel = 15;

// The skin page's controls. imgSkinPrev lies at the top left of a parent of the preview box's size
// and is moved by nobody but LoadSkinPrev.
struct SkinControls {
  QListView* SkinList = nullptr;
  QLabel* skinDesc = nullptr;
  QLabel* skinAuth = nullptr;
  QLabel* imgSkinPrev = nullptr;
};

// The voices of the text-to-speech control in the order the voice lists show them: by the item
// shown (voiceListItem), letter case aside; voices of the same name in the control's order.
std::vector<speech::ChantResource> voicesByName(speech::TtsControl& tts);

// Makes a label the skin preview: top-left in its parent, pictures drawn stretched once fitted.
void setUpSkinPreview(QLabel* imgSkinPrev);

// The skin list's click: shows the selected skin's description and author, makes its description
// file the skin that the character window loads next (SkinINI) and previews its picture. Nothing
// happens without a selection; each step that fails is passed over.
void SkinList_Click(const SkinControls& controls, const std::vector<SkinEntry>& skins, core::App& app);

// Shows a skin's picture (a bare file name of the skins folder, or the mark of the built-in skin,
// see isBuiltInSkinPicture) at its natural size, shrunk to fit the preview box. A picture that
// cannot be loaded leaves the previous one, which is fitted again.
void LoadSkinPrev(QLabel* imgSkinPrev, const std::string& picture, const std::string& skinsFolder);

// Shows the hourglass pointer and lets other events run until `wait` has passed on a steady clock,
// then the normal pointer again.
void DontCrash(std::chrono::milliseconds wait);
// True while DontCrash (or another wait) shows the hourglass pointer.
bool hourglassShown();

// Gives a list of names its model (owned by the list, empty); returns the model.
core::TextListModel* setUpChoiceList(QListView* list);
// The list's current row (from 0); -1 when there is none.
int currentListRow(const QAbstractItemView* list);
// Makes the row (from 0) current and the only one selected.
void selectListRow(QAbstractItemView* list, int row);

// Gives the character grid its model (owned by the grid, empty, its marks drawn bold) with the four
// headed columns ("Character Name", "3D", "Detachable", "Lip Sync"), their widths in twips (never
// narrower than a heading); returns the model, which CharacterGridModel::AddCharacter fills. Grid row
// r (from 1) is table row r - 1: the header row is the table's own header.
CharacterGridModel* setUpCharacterGrid(QTableView* gridChar, const int (&widthsTwips)[4]);

// The grid row (from 1) of the table's current row; 0 when there is none.
int currentGridRow(const QTableView* gridChar);
// Selects the whole grid row (from 1) and makes it current.
void selectGridRow(QTableView* gridChar, int row);

// Shows a character's preview picture of the characters folder in Picture1, or "nopreview.jpg" of
// that folder when the picture cannot be loaded; when neither loads the previous picture stays.
void showCharacterPreview(QLabel* Picture1, const std::string& charactersFolder, const std::string& preview);

}  // namespace setup
