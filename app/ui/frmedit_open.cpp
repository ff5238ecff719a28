/*
 * Implements the ETF text editor window, a menu-driven text area that opens and saves ETF files
 * through the shared dialog and the text-file layer, converting between CP-1252 with CRLF lines on
 * disk and LF text on screen. The enabled state of Save doubles as the dirty flag: any edit turns
 * it on, a successful write turns it off, and AskSaveChanges reads it before exit, unload and a
 * new file. EditorFileName and unnamed_ decide where Save writes. Creating a file runs the frmedit
 * dialog modally and opens a workbook template for its answer.
 */
#include "app/ui/frmedit_open.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "app/project_data.h"
#include "app/textfile.h"
#include "app/ui/frmedit.h"
#include "app/ui/services.h"
#include "app/etf_file.h"

namespace korvex {

// Static, so the last path survives the window being unloaded and built afresh.
QString frmEdit_Open::EditorFileName;

namespace {

const QString kCaption = QStringLiteral("ETF File Editor");
const QString kWarningCaption = QStringLiteral("Warning Message");
const QString kNewFileNote = QStringLiteral(
    "Note: This option will open the Excel Data Sheet. After entering the data, you have to copy all your data "
    "and bring it back to the ETF editor screen to save it as ETF type");

constexpr double kLoadFontSize = 8.25;  // points, each time the window is loaded
constexpr double kOpenFontSize = 10;    // points, after each successful open

// The window owns the item; the menu only shows it.
MenuItem* addItem(QWidget* owner, QMenu* menu, const char* name, const QString& caption) {
    auto* item = new MenuItem(owner, caption);
    item->setObjectName(name);
    menu->addAction(item);
    return item;
}

QFont editorFont(double pointSize) {
    QFont f = designFont("Courier New", pointSize);
    f.setStyleHint(QFont::Monospace);  // where the font is missing, another fixed-pitch one
    f.setFixedPitch(true);
    return f;
}

QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

// Example: "A\nB\n" is written as "A\r\nB\r\n"; text without a final newline gets one CRLF, and
// empty text becomes "\r\n".
std::string etfFileBytes(const QString& text) {
    QString body = text;
    if (body.endsWith('\n')) body.chop(1);
    body.replace('\n', QStringLiteral("\r\n"));
    return textfile::toCp1252(body.toStdString()) + "\r\n";
}

// CRLF pairs go first, otherwise each would become two line breaks: "A\r\nB\rC" reads as
// "A\nB\nC".
QString etfFileText(const std::string& bytes) {
    QString text = QString::fromStdString(textfile::fromCp1252(bytes));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace('\r', '\n');
    return text;
}

frmEdit_Open::frmEdit_Open() : Form("frmEdit_Open") {
    // A fixed single border with a close box and no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setCaption(kCaption);
    // The outer size is 9375 x 7185 twips; the text area nearly fills the client area.
    setClientSize(9255, 6450);

    QMenuBar* bar = menuBar();
    QMenu* mnuFile = bar->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    mnuFileOpen = addItem(this, mnuFile, "mnuFileOpen", "&Open .ETF File");
    mnuFile->addSeparator();
    mnuFileSave = addItem(this, mnuFile, "mnuFileSave", "&Save File");
    mnuFileSaveAs = addItem(this, mnuFile, "mnuFileSaveAs", "Save File &As");
    mnuFile->addSeparator();
    mnuFileClose = addItem(this, mnuFile, "mnuFileClose", "&Close File");
    mnuFile->addSeparator();
    mnuCreateEtf = addItem(this, mnuFile, "mnuCreateEtf", "Create a New ETF File");
    mnuFile->addSeparator();
    mnuExit = addItem(this, mnuFile, "mnuExit", "E&xit to Main Screen");
    QMenu* mnuFont1 = bar->addMenu("F&ont");
    mnuFont1->setObjectName("mnuFont1");
    mnuFont = addItem(this, mnuFont1, "mnuFont", "F&ont");

    txtEdit = new MultiLineTextBox(this);
    txtEdit->setObjectName("txtEdit");
    txtEdit->Move(15, -30, 9150, 6480);
    txtEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setEditorFont(kLoadFontSize);
    // The text area stays disabled until a file is opened or a new one started.
    txtEdit->setEnabled(false);

    connect(txtEdit, &MultiLineTextBox::Change, this, &frmEdit_Open::txtEdit_Change);
    connect(mnuFileOpen, &MenuItem::Click, this, &frmEdit_Open::mnuFileOpen_Click);
    connect(mnuFileSave, &MenuItem::Click, this, &frmEdit_Open::mnuFileSave_Click);
    connect(mnuFileSaveAs, &MenuItem::Click, this, &frmEdit_Open::mnuFileSaveAs_Click);
    connect(mnuFileClose, &MenuItem::Click, this, &frmEdit_Open::mnuFileClose_Click);
    connect(mnuCreateEtf, &MenuItem::Click, this, &frmEdit_Open::mnuCreateEtf_Click);
    connect(mnuExit, &MenuItem::Click, this, &frmEdit_Open::mnuExit_Click);
    connect(mnuFont, &MenuItem::Click, this, &frmEdit_Open::mnuFont_Click);
}

void frmEdit_Open::Form_Load() {
    setCaption(kCaption);
    CenterForm(*this);
    // A fresh window has nothing to save or close.
    setFileCommands(false, false, false);
}

void frmEdit_Open::setFileCommands(bool save, bool saveAs, bool close) {
    mnuFileSave->setEnabled(save);
    mnuFileSaveAs->setEnabled(saveAs);
    mnuFileClose->setEnabled(close);
}

// Any edit marks the text as changed and offers every file command.
void frmEdit_Open::txtEdit_Change() { setFileCommands(true, true, true); }

void frmEdit_Open::OpenFile() {
    txtEdit->setEnabled(false);
    OpenFile1.DialogTitle = "Open File";
    OpenFile1.Filter = "ETF File (*.ETF)|*.ETF|All Files|*.*|";
    OpenFile1.FilterIndex = 1;
    OpenFile1.Flags = 0;
    OpenFile1.FileName = QString::fromStdString(sharedState().EtfPath.text());
    // An empty path counts as a cancel.
    const bool chosen = OpenFile1.ShowOpen() && !OpenFile1.FileName.isEmpty();
    const QString path = OpenFile1.FileName;
    // The dialog is left with no proposed name for its next user; the chosen path lives on in
    // path.
    OpenFile1.FileName.clear();
    if (!chosen) return;

    std::string bytes;
    try {
        bytes = textfile::readFile(path.toStdString(), run::kMaxEtfFileBytes);
    } catch (const textfile::Error&) {
        // The text, the caption and the current file stay as they were.
        services().MsgBox("Cannot read the file " + nativePath(path) + ".", vbExclamation);
        return;
    }
    // The current file changes only once the read succeeded.
    EditorFileName = path;
    unnamed_ = false;
    setEditorFont(kOpenFontSize);
    txtEdit->setText(etfFileText(bytes));
    txtEdit->setEnabled(true);
    setCaption(path);
    // Set after the text, so that a freshly opened file starts with Save off even if loading the
    // text fired Change.
    setFileCommands(false, true, true);
}

bool frmEdit_Open::writeTo(const QString& path) {
    // Declined, the save counts as one that failed: the text stays for the user to change.
    if (!ConfirmUnstorableTexts({{"the text", txtEdit->text().toStdString()}})) return false;
    try {
        textfile::writeFileAtomically(path.toStdString(), etfFileBytes(txtEdit->text()));
    } catch (const textfile::Error&) {
        services().MsgBox("The file " + nativePath(path) + " could not be written. The text is not saved.",
                          vbExclamation);
        return false;
    }
    EditorFileName = path;
    unnamed_ = false;
    setCaption(path);
    services().MsgBox(QFileInfo(path).fileName() + " has been saved.");
    // Only Save goes off; Save As and Close stay available.
    mnuFileSave->setEnabled(false);
    return true;
}

bool frmEdit_Open::SaveFile() {
    // A text with no file yet goes through the save dialog.
    if (EditorFileName.isEmpty()) return SaveFileAs();
    return writeTo(EditorFileName);
}

QString frmEdit_Open::chooseSaveFile() {
    OpenFile1.DialogTitle = "Save File";
    OpenFile1.Filter = "ETF File (*.etf)|*.etf|All Files|*.*|";
    OpenFile1.FilterIndex = 1;
    OpenFile1.Flags = CommonDialog::cdlOFNOverwritePrompt | CommonDialog::cdlOFNPathMustExist;
    OpenFile1.FileName.clear();
    const bool chosen = OpenFile1.ShowSave();
    // A cancelled dialog gives an empty path, which SaveFileAs and AskSaveChanges take as a
    // cancel.
    const QString path = chosen ? OpenFile1.FileName : QString();
    OpenFile1.FileName.clear();
    return path;
}

bool frmEdit_Open::SaveFileAs() {
    const QString path = chooseSaveFile();
    return !path.isEmpty() && writeTo(path);
}

void frmEdit_Open::mnuFileSave_Click() {
    // A text started as a new file goes to a file the user names, not to the last one.
    if (unnamed_) SaveFileAs();
    else SaveFile();
}

// No edits since the last open or save gives NothingToSave and No gives NotWanted; on Yes the user
// always names the file, so a cancelled dialog gives Cancelled and a failed write Failed.
frmEdit_Open::SaveOutcome frmEdit_Open::AskSaveChanges() {
    if (!mnuFileSave->isEnabled()) return SaveOutcome::NothingToSave;
    if (services().MsgBox("Some changes happened in this ETF file. Do you want to save the file?", vbYesNo,
                          kWarningCaption) != vbYes)
        return SaveOutcome::NotWanted;
    const QString path = chooseSaveFile();
    if (path.isEmpty()) return SaveOutcome::Cancelled;
    return writeTo(path) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

void frmEdit_Open::mnuFileClose_Click() {
    txtEdit->setEnabled(false);
    if (mnuFileSave->isEnabled() &&
        services().MsgBox("Some changes happened in this ETF file. Do you want to close the file without saving?",
                          vbYesNo, kWarningCaption) != vbYes) {
        // Declining keeps the file open and editable.
        txtEdit->setEnabled(true);
        return;
    }
    txtEdit->setText(QString());
    setFileCommands(false, false, false);
}

void frmEdit_Open::mnuExit_Click() {
    txtEdit->setEnabled(false);
    const SaveOutcome outcome = AskSaveChanges();
    // Cancelled or Failed keeps the window and its text; NotWanted or NothingToSave discards the
    // text.
    if (outcome == SaveOutcome::Cancelled || outcome == SaveOutcome::Failed) return;
    // Hiding ends the showModal of showEtfEditor while the window stays loaded.
    Hide();
    txtEdit->setText(QString());
    setFileCommands(false, false, false);
}

void frmEdit_Open::Form_Unload(int& Cancel) {
    txtEdit->setEnabled(false);
    // Closing is never refused for a No or a cancelled dialog; a write that failed keeps the
    // window, so that the text the user wanted saved is not lost.
    if (AskSaveChanges() == SaveOutcome::Failed) Cancel = 1;
}

void frmEdit_Open::setEditorFont(double pointSize) {
    // Kept so that the Font box proposes the current size.
    fontSize_ = pointSize;
    txtEdit->setFont(editorFont(pointSize));
}

void frmEdit_Open::mnuFont_Click() {
    const std::optional<QString> answer =
        services().InputBox("Set Font Size", "Set Font", QString::fromStdString(textfile::generalForm(fontSize_)));
    // A cancelled box gives 0; a size of 0 or less, or above kLargestFontSize, is ignored, while
    // "12" sets 12 points.
    const double size = answer ? textfile::val(answer->toStdString()) : 0;
    if (size > 0 && size <= kLargestFontSize) setEditorFont(size);
}

void frmEdit_Open::mnuCreateEtf_Click() {
    // Unsaved edits are settled first; a cancelled or failed save keeps the current text.
    const SaveOutcome outcome = AskSaveChanges();
    if (outcome == SaveOutcome::Cancelled || outcome == SaveOutcome::Failed) return;

    txtEdit->setEnabled(true);
    txtEdit->setText(QString());
    setFileCommands(false, true, true);
    // The next Save goes through Save As, so the new text does not overwrite the last file.
    unnamed_ = true;

    SharedState& shared = sharedState();
    std::optional<int> layers;
    // The dialog unloads itself from its buttons and is deleted later, so it is held by QPointer.
    QPointer<frmedit> dialog = &form<frmedit>();
    // The lambda writes to a local variable; the connection is removed before that variable goes
    // out of scope.
    const auto connection = connect(dialog, &frmedit::answered, this, [&layers](int answer) { layers = answer; });
    dialog->showModal();
    // A dialog that already unloaded itself but is not yet deleted makes this call return at once.
    if (dialog) dialog->Unload();  // hidden some other way: it counts as Cancel
    disconnect(connection);
    // No answer signal means the dialog was closed some other way, which counts as Cancel.
    if (!layers) shared.NewEtfLayers = frmedit::kCancelled;

    if (shared.NewEtfLayers.number() == frmedit::kCancelled) {
        txtEdit->setEnabled(false);
        setFileCommands(false, false, false);
        return;
    }
    services().MsgBox(kNewFileNote);
    // Answers 1 to 3 give 4, 3 or 2 layers in the template; the returned path is not used.
    openAsNewWorkbook(etfTemplate(static_cast<int>(shared.NewEtfLayers.number()),
                                  QString::fromStdString(shared.NewEtfHeader.text())));
}

// The metric flag is ignored: both unit systems use the same editor window.
void showEtfEditor(bool /*metric*/) { form<frmEdit_Open>().showModal(); }

}  // namespace korvex
