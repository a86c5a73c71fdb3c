/*
 * Holds, as compile-time string views, the object names of the controls of the main window, the
 * description dialog, the About box and the help window. The forms assign these names, and the
 * tests, screenshots and benchmarks look controls up by them. A changed string therefore breaks
 * those lookups even though everything still compiles. Each dialog gets its own nested namespace,
 * because several strings appear in more than one form.
 */
#pragma once

#include <QString>

// The object names of the forms' controls, as the forms' design gives them. The forms set them
// and the tests, screenshots and benchmarks find the controls by them; the code reaches the
// controls through members named for what they are.
namespace orva::objectNames {

// --- The main window ----------------------------------------------------------------------------
inline constexpr QLatin1StringView mainWindow{"MainForm"};

// Menus
inline constexpr QLatin1StringView mainMenu{"MainMenu1"};
inline constexpr QLatin1StringView fileMenu{"File1"};
inline constexpr QLatin1StringView exitAction{"Exit1"};
inline constexpr QLatin1StringView helpMenu{"Help1"};
inline constexpr QLatin1StringView helpContentsAction{"Contents1"};
// The separators carry names too, so a lookup can tell them apart among the menu's children.
inline constexpr QLatin1StringView helpMenuSeparator{"N2"};
inline constexpr QLatin1StringView aboutAction{"About1"};

// The imported list's menu is PopupMenu2 and the combined list's is PopupMenu1. The numbers do not
// follow the order here, so a lookup must use the constant and never derive a name.
inline constexpr QLatin1StringView importedListMenu{"PopupMenu2"};
inline constexpr QLatin1StringView saveImportedAction{"MenuItem1"};
inline constexpr QLatin1StringView deleteImportedAction{"MenuItem2"};
// Rename1 and Rename2 differ only by their suffix, which is the only thing that tells the two
// rename actions apart.
inline constexpr QLatin1StringView renameImportedAction{"Rename1"};
inline constexpr QLatin1StringView editDescriptionAction{"EditDescription1"};
inline constexpr QLatin1StringView viewImportedAction{"MenuItem3"};
inline constexpr QLatin1StringView importedMenuSeparator{"N1"};
inline constexpr QLatin1StringView cancelImportedAction{"Cancel1"};

inline constexpr QLatin1StringView combinedListMenu{"PopupMenu1"};
inline constexpr QLatin1StringView saveCombinedAction{"SaveAs1"};
inline constexpr QLatin1StringView deleteCombinedAction{"Delete1"};
inline constexpr QLatin1StringView renameCombinedAction{"Rename2"};
inline constexpr QLatin1StringView viewCombinedAction{"Viewer1"};

// The pages and the row of their tabs
inline constexpr QLatin1StringView pages{"PageControl1"};
// Written out in full rather than built from the pages string, so changing one of the two leaves
// the other as it is.
inline constexpr QLatin1StringView pageTabs{"PageControl1TabBar"};
inline constexpr QLatin1StringView gatherPage{"tsGather"};
inline constexpr QLatin1StringView selectPage{"tsSelect"};
// The member names follow what the page and its controls do, while the strings keep the form's
// names, tsExport and btnExport. Only the strings are seen by lookups.
inline constexpr QLatin1StringView combinePage{"tsExport"};

// The Gather page
inline constexpr QLatin1StringView importPanel{"Panel1"};
inline constexpr QLatin1StringView sourceFileBox{"GroupBox1"};
inline constexpr QLatin1StringView sourceFileEdit{"eSourceFile"};
inline constexpr QLatin1StringView browseButton{"SpeedButton1"};
inline constexpr QLatin1StringView importAsBox{"GroupBox2"};
inline constexpr QLatin1StringView importNameLabel{"Label1"};
inline constexpr QLatin1StringView importNameEdit{"eNewName"};
inline constexpr QLatin1StringView importDescriptionLabel{"Label3"};
inline constexpr QLatin1StringView importDescriptionEdit{"eDescription"};
inline constexpr QLatin1StringView importButton{"btnGetFile"};
inline constexpr QLatin1StringView importProgress{"pbImport"};
inline constexpr QLatin1StringView importCancelButton{"btnCancelImport"};
inline constexpr QLatin1StringView importedListBox{"GroupBox9"};
// The list numbers don't follow the pages: ListView4 is the Combine page's combine list and
// ListView5 its combined list.
inline constexpr QLatin1StringView importedList{"ListView1"};

// The Select page
inline constexpr QLatin1StringView availableListBox{"GroupBox3"};
inline constexpr QLatin1StringView availableList{"ListView2"};
inline constexpr QLatin1StringView selectButton{"SpeedButton2"};
inline constexpr QLatin1StringView deselectButton{"SpeedButton3"};
inline constexpr QLatin1StringView selectedListBox{"GroupBox4"};
inline constexpr QLatin1StringView selectedList{"ListView3"};

// The Combine page
inline constexpr QLatin1StringView combinedListBox{"GroupBox5"};
inline constexpr QLatin1StringView combinedList{"ListView5"};
inline constexpr QLatin1StringView resultPathBox{"GroupBox6"};
inline constexpr QLatin1StringView resultPathLabel{"Label2"};
inline constexpr QLatin1StringView changePathButton{"btnGetPath"};
inline constexpr QLatin1StringView resultFileBox{"GroupBox7"};
inline constexpr QLatin1StringView resultNameEdit{"eResultFile"};
inline constexpr QLatin1StringView replaceCheck{"cxReplace"};
inline constexpr QLatin1StringView combineButton{"btnExport"};
inline constexpr QLatin1StringView combineProgress{"pbExport"};
// pbExport and btnCancelExport mirror pbImport and btnCancelImport on the Gather page, one pair
// for each long operation.
inline constexpr QLatin1StringView combineCancelButton{"btnCancelExport"};
inline constexpr QLatin1StringView combineListBox{"GroupBox8"};
inline constexpr QLatin1StringView combineList{"ListView4"};

// What has no place on a page: the copier of Save As and the F1 key.
inline constexpr QLatin1StringView saveAsCopier{"CopyFile1"};
inline constexpr QLatin1StringView helpKey{"HelpKey"};
// Escape while a long operation runs: it stops the operation.
inline constexpr QLatin1StringView cancelKey{"CancelKey"};

// --- The description dialog ---------------------------------------------------------------------
namespace descriptionDialog {
// Label1, Label2 and eDescription also name main-window controls, so a name alone is ambiguous; a
// search must start from the dialog object.
inline constexpr QLatin1StringView dialog{"DescDlg"};
inline constexpr QLatin1StringView nameLabel{"Label1"};
inline constexpr QLatin1StringView descriptionLabel{"Label2"};
inline constexpr QLatin1StringView nameEdit{"eName"};
inline constexpr QLatin1StringView descriptionEdit{"eDescription"};
// The two buttons follow different naming patterns, BitBtn1 and btnCancel, so neither name can be
// derived from the other.
inline constexpr QLatin1StringView okButton{"BitBtn1"};
inline constexpr QLatin1StringView cancelButton{"btnCancel"};
} // namespace descriptionDialog

// --- The About box ------------------------------------------------------------------------------
namespace aboutBox {
inline constexpr QLatin1StringView box{"AboutBox"};
inline constexpr QLatin1StringView panel{"Panel1"};
inline constexpr QLatin1StringView programIcon{"ProgramIcon"};
inline constexpr QLatin1StringView productNameLabel{"ProductName"};
// Here the member ending in Label carries the descriptive string and the member without it carries
// a numbered one. For example, productNameLabel is ProductName and productName is Label1, and
// likewise versionLabel is Version and version is Label6.
inline constexpr QLatin1StringView productName{"Label1"};
inline constexpr QLatin1StringView copyright{"Copyright"};
inline constexpr QLatin1StringView versionLabel{"Version"};
inline constexpr QLatin1StringView version{"Label6"};
inline constexpr QLatin1StringView buildDate{"BuildDate"};
inline constexpr QLatin1StringView locationLabel{"Label2"};
inline constexpr QLatin1StringView location{"Label5"};
inline constexpr QLatin1StringView workspaceLabel{"WorkspaceLabel"};
inline constexpr QLatin1StringView workspace{"WorkspaceFolder"};
// The same member name, okButton, maps to OKButton here but to BitBtn1 in the description dialog.
inline constexpr QLatin1StringView okButton{"OKButton"};
} // namespace aboutBox

// --- The help window ----------------------------------------------------------------------------
namespace helpWindow {
inline constexpr QLatin1StringView window{"HelpViewer"};
inline constexpr QLatin1StringView text{"HelpText"};
inline constexpr QLatin1StringView contentsButton{"HelpContents"};
inline constexpr QLatin1StringView backButton{"HelpBack"};
} // namespace helpWindow

} // namespace orva::objectNames
