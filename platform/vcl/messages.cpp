/*
 * Turns a message request into a MessageRecord, runs its texts through the translator and then
 * either asks the installed answerer or opens a Qt dialog. The messageDlg variants and showMessage
 * fill a record and meet in show(), while inputQuery follows the same translate-then-answer path
 * with an input dialog of its own. The answerer and the translator are process-wide state, read
 * anew on every call, so installing one takes effect from the next message.
 */
#include "platform/vcl/messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace mv::vcl {

namespace {

MessageAnswerer& answerer()
{
    // A function-local static is built on first use, so an answerer can be set even during static
    // initialisation; callers assign through the returned reference.
    static MessageAnswerer a;
    return a;
}

MessageTranslator& translator()
{
    static MessageTranslator t;
    return t;
}

// This sequence decides which button becomes the default when none is given: for mbYesNoCancel
// that is Yes, for mbAbortRetryIgnore it is Abort.
const MsgButton kOrder[] = {mbYes,   mbNo,  mbOK,     mbCancel,   mbAbort, mbRetry,
                            mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp};

QString applicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

QWidget* dialogParent()
{
    // A modal widget goes first so that the box belongs to the dialog that currently holds the
    // input; with no active window either, the box has no parent.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QMessageBox::ButtonRole roleOf(MsgButton b)
{
    switch (b) {
    case mbYes: case mbYesToAll: return QMessageBox::YesRole;
    case mbNo: case mbNoToAll: return QMessageBox::NoRole;
    case mbCancel: case mbAbort: return QMessageBox::RejectRole;
    case mbHelp: return QMessageBox::HelpRole;
    default: return QMessageBox::AcceptRole;
    }
}

QMessageBox::Icon iconOf(MsgType t)
{
    switch (t) {
    case MsgType::Warning: return QMessageBox::Warning;
    case MsgType::Error: return QMessageBox::Critical;
    case MsgType::Information: return QMessageBox::Information;
    case MsgType::Confirmation: return QMessageBox::Question;
    case MsgType::Custom: break;
    }
    return QMessageBox::NoIcon;
}

// line breaks as the program writes them ("\r\n") shown as one break
QString displayText(const QString& text)
{
    QString s = text;
    // The pair has to be replaced before the lone '\r', otherwise "\r\n" would become two breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Takes the record by value because translation rewrites its text and caption.
int show(MessageRecord r)
{
    // Translation comes before the answerer check, so an answerer sees the translated texts, still
    // with their original line breaks.
    r.text = translateMessage(r.text);
    r.caption = translateMessage(r.caption);
    if (answerer())
        return answerer()(r);

    QMessageBox box(dialogParent());
    box.setWindowTitle(r.caption);
    box.setText(displayText(r.text));
    // Without this Qt guesses the format, and a text containing something like "<b>" could be
    // rendered as markup.
    box.setTextFormat(Qt::PlainText);
    box.setIcon(iconOf(r.type));
    QList<QPair<QAbstractButton*, MsgButton>> buttons;
    const QList<MsgButton> order = buttonsInOrder(r.buttons ? r.buttons : int(mbOK));
    for (MsgButton b : order)
        buttons.append({box.addButton(buttonCaption(b), roleOf(b)), b});
    // A default outside the button set is ignored: with mbYesNo (0x003) and mbCancel (0x008) the
    // AND gives 0, so Yes is taken.
    const int def = (r.defaultButton & r.buttons) ? r.defaultButton : int(order.first());
    const int esc = escapeButton(r.buttons);
    for (const auto& [button, kind] : buttons) {
        if (kind == def)
            box.setDefaultButton(static_cast<QPushButton*>(button));
        if (kind == esc)
            box.setEscapeButton(button);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // The clicked button is mapped back through the list, since Qt only reports the button object
    // and not the MsgButton it stands for.
    for (const auto& [button, kind] : buttons) {
        if (button == clicked)
            return buttonResult(kind);
    }
    // Reached when the box ended without one of the listed buttons: the result is then that of the
    // escape button, e.g. mrNo for mbYesNo, or mrCancel if the set has none.
    return esc ? buttonResult(MsgButton(esc)) : int(mrCancel);
}

} // namespace

QString buttonCaption(MsgButton b)
{
    switch (b) {
    case mbYes: return QStringLiteral("&Ja");
    case mbNo: return QStringLiteral("&Nein");
    case mbOK: return QStringLiteral("OK");
    case mbCancel: return QStringLiteral("Abbrechen");
    case mbAbort: return QStringLiteral("&Abbrechen");
    case mbRetry: return QStringLiteral("&Wiederholen");
    case mbIgnore: return QStringLiteral("&Ignorieren");
    case mbAll: return QStringLiteral("&Alle");
    case mbNoToAll: return QStringLiteral("N&ein für alle");
    case mbYesToAll: return QStringLiteral("Ja für &alle");
    case mbHelp: return QStringLiteral("&Hilfe");
    }
    return QString();
}

// Help has no result of its own and shares mrNone with values that match no single button, such as
// a combination of flags.
int buttonResult(MsgButton b)
{
    switch (b) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrNone;
    }
    return mrNone;
}

QString typeCaption(MsgType t)
{
    switch (t) {
    case MsgType::Warning: return QStringLiteral("Warnung");
    case MsgType::Error: return QStringLiteral("Fehler");
    case MsgType::Information: return QStringLiteral("Information");
    case MsgType::Confirmation: return QStringLiteral("Bestätigen");
    case MsgType::Custom: break;
    }
    return applicationTitle();
}

int escapeButton(int buttons)
{
    if (buttons & mbCancel)
        return mbCancel;
    if (buttons & mbNo)
        return mbNo;
    if (buttons & mbOK)
        return mbOK;
    // A set such as mbAbortRetryIgnore has none of the three; show() then sets no escape button
    // itself.
    return 0;
}

// Bits that match no entry of kOrder are dropped, so the list is empty for 0.
QList<MsgButton> buttonsInOrder(int buttons)
{
    QList<MsgButton> out;
    for (MsgButton b : kOrder) {
        if (buttons & b)
            out.append(b);
    }
    return out;
}

int messageDlg(const QString& text, MsgType type, int buttons, int defaultButton)
{
    return messageDlgCaption(typeCaption(type), text, type, buttons, defaultButton);
}

int messageDlgCaption(const QString& caption, const QString& text, MsgType type, int buttons, int defaultButton)
{
    MessageRecord r;
    r.text = text;
    r.caption = caption.isEmpty() ? typeCaption(type) : caption;
    r.type = type;
    // Zero is replaced here already, so that the answerer too sees a record with an OK button.
    r.buttons = buttons ? buttons : int(mbOK);
    r.defaultButton = defaultButton;
    return show(r);
}

void showMessage(const QString& text)
{
    MessageRecord r;
    r.text = text;
    r.caption = applicationTitle();
    r.type = MsgType::Custom;
    // The default button stays 0, which makes show() fall back to OK.
    r.buttons = mbOK;
    show(r);
}

void setMessageAnswerer(MessageAnswerer a)
{
    answerer() = std::move(a);
}

bool hasMessageAnswerer()
{
    return bool(answerer());
}

// Hands out a copy, which a caller can keep and install again later, as ScriptedMessages does.
MessageAnswerer currentMessageAnswerer()
{
    return answerer();
}

void setMessageTranslator(MessageTranslator t)
{
    translator() = std::move(t);
}

QString translateMessage(const QString& text)
{
    if (!translator() || text.isEmpty())
        return text;
    const QString translated = translator()(text);
    // A translation of blanks only counts as none; any other is returned untrimmed.
    return translated.trimmed().isEmpty() ? text : translated;
}

bool inputQuery(const QString& caption, const QString& prompt, QString& value)
{
    MessageRecord r;
    r.caption = translateMessage(caption);
    r.text = translateMessage(prompt);
    r.type = MsgType::Custom;
    r.buttons = mbOKCancel;
    r.isInput = true;
    // The prefilled value goes in untranslated; if the answerer returns mrOk without touching it,
    // the caller gets it back unchanged.
    r.input = value;
    if (answerer()) {
        // Any result but mrOk counts as cancelled and leaves value as it was, even if the answerer
        // wrote to the record's input.
        if (answerer()(r) != mrOk)
            return false;
        value = r.input;
        return true;
    }
    QInputDialog dlg(dialogParent());
    dlg.setWindowTitle(r.caption);
    dlg.setLabelText(displayText(r.text));
    dlg.setTextValue(value);
    dlg.setOkButtonText(buttonCaption(mbOK));
    dlg.setCancelButtonText(buttonCaption(mbCancel));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    value = dlg.textValue();
    return true;
}

QString inputBox(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    QString value = defaultValue;
    return inputQuery(caption, prompt, value) ? value : defaultValue;
}

} // namespace mv::vcl
