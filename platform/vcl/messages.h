#pragma once
// Message boxes of the program: one service shows them (German captions and
// buttons); tests install an answerer that records the texts and answers
// without any window.
#include <QList>
#include <QString>
#include <functional>

namespace mv::vcl {

enum class MsgType { Warning, Error, Information, Confirmation, Custom };

// buttons, combinable
enum MsgButton : int {
    mbYes = 0x001, mbNo = 0x002, mbOK = 0x004, mbCancel = 0x008, mbAbort = 0x010,
    mbRetry = 0x020, mbIgnore = 0x040, mbAll = 0x080, mbNoToAll = 0x100, mbYesToAll = 0x200,
    mbHelp = 0x400
};
constexpr int mbYesNo = mbYes | mbNo;
constexpr int mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr int mbOKCancel = mbOK | mbCancel;
constexpr int mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// results
enum ModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11
};

// One shown message, as a test sees it.
struct MessageRecord {
    QString text;
    QString caption;
    MsgType type = MsgType::Information;
    int buttons = mbOK;
    int defaultButton = 0;  // a MsgButton, 0 = the first
    // input boxes (inputQuery): the prompt is `text`, buttons OK and Cancel;
    // an answerer may put the typed text into `input` and answer mrOk
    bool isInput = false;
    mutable QString input;
};

// The dialog with an icon by type and the given buttons; returns the result.
int messageDlg(const QString& text, MsgType type, int buttons, int defaultButton = 0);
// With a caption of its own.
int messageDlgCaption(const QString& caption, const QString& text, MsgType type, int buttons,
                      int defaultButton = 0);
// Plain information box with an OK button (caption: the application title).
void showMessage(const QString& text);

// Tests: every message goes to the answerer instead of a window; it returns
// the result. nullptr restores the real dialogs.
using MessageAnswerer = std::function<int(const MessageRecord&)>;
void setMessageAnswerer(MessageAnswerer answerer);
bool hasMessageAnswerer();
// the installed answerer (empty when none)
MessageAnswerer currentMessageAnswerer();

// The dictionary's hook: every message text and caption passes through it
// before it is shown (and recorded); an empty answer keeps the text as
// given. nullptr: texts stay as given.
using MessageTranslator = std::function<QString(const QString&)>;
void setMessageTranslator(MessageTranslator translator);
QString translateMessage(const QString& text);

// German captions of the dialog's buttons and of the message types.
QString buttonCaption(MsgButton button);       // "&Ja", "&Nein", "OK", "Abbrechen", …
int buttonResult(MsgButton button);            // mbYes -> mrYes, …
QString typeCaption(MsgType type);             // "Warnung", "Fehler", "Information", "Bestätigen",
                                               // for Custom the application's title
// the button that Escape (or closing the box) answers: Cancel, else No, else OK
int escapeButton(int buttons);
// the buttons of a set in the order they are shown
QList<MsgButton> buttonsInOrder(int buttons);

// Input box: caption, prompt and a prefilled value; true and the text on OK.
bool inputQuery(const QString& caption, const QString& prompt, QString& value);
// The typed text, or `defaultValue` when cancelled.
QString inputBox(const QString& caption, const QString& prompt, const QString& defaultValue);

} // namespace mv::vcl
