// The message service: what a test's answerer sees, German buttons and
// captions, input boxes and the dictionary's hook.
#include <gtest/gtest.h>

#include "qtprint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/vcl/messages.h"
#include "platform/vcl/scriptedmessages.h"

using namespace mv::vcl;

// Six messages go through one scripted answerer, which both answers them and keeps a record of
// each, so the test can check the results first and the recorded texts, types and buttons
// afterwards.
TEST(Messages, ScriptedAnswersAndRecords)
{
    // Must exist before the first message: with no answerer installed, messageDlg() opens a real
    // dialog and waits for a click.
    ScriptedMessages msgs;
    // One queued answer serves one message. The first dialog uses it up, so the calls after it
    // show what happens with an empty queue.
    msgs.answer(mrNo);
    EXPECT_EQ(messageDlg(QStringLiteral("Wollen Sie das Hauptprogramm wirklich beenden?"), MsgType::Confirmation,
                         mbYesNo),
              mrNo);
    // without a scripted answer the default button answers (else the first)
    EXPECT_EQ(messageDlg(QStringLiteral("Weiter?"), MsgType::Confirmation, mbYesNoCancel, mbCancel), mrCancel);
    // No default button is given here, so the first button of the set answers: Yes out of Yes, No,
    // Cancel.
    EXPECT_EQ(messageDlg(QStringLiteral("Weiter?"), MsgType::Confirmation, mbYesNoCancel), mrYes);
    EXPECT_EQ(messageDlg(QStringLiteral("Fehler beim Speichern"), MsgType::Error, mbAbortRetryIgnore), mrAbort);
    showMessage(QStringLiteral("Auftragsnummer ist nicht vorhanden."));
    EXPECT_EQ(messageDlgCaption(QStringLiteral("CSV-Export"), QStringLiteral("Die Datei ist in Verwendung"),
                                MsgType::Information, mbOK),
              mrOk);

    // Four messageDlg() calls, one showMessage() and one messageDlgCaption() make six. ASSERT
    // stops the test here, because the at() calls below need those indexes to exist.
    ASSERT_EQ(msgs.count(), 6);
    const MessageRecord& first = msgs.records().at(0);
    EXPECT_EQ(first.text, QStringLiteral("Wollen Sie das Hauptprogramm wirklich beenden?"));
    EXPECT_EQ(first.caption, QStringLiteral("Bestätigen"));
    EXPECT_EQ(first.type, MsgType::Confirmation);
    EXPECT_EQ(first.buttons, mbYesNo);
    // Index 3 is the Abort/Retry/Ignore message; it was given no caption, so the caption comes
    // from its type.
    EXPECT_EQ(msgs.records().at(3).caption, QStringLiteral("Fehler"));
    // Index 4 is the showMessage() call, recorded as type Custom with a lone OK button.
    EXPECT_EQ(msgs.records().at(4).type, MsgType::Custom);
    EXPECT_EQ(msgs.records().at(4).buttons, mbOK);
    EXPECT_EQ(msgs.last().caption, QStringLiteral("CSV-Export"));
    EXPECT_TRUE(msgs.contains(QStringLiteral("nicht vorhanden")));
    EXPECT_EQ(msgs.pendingAnswers(), 0);
}

// Answerers nest: the innermost one gets the message, and its end brings back the one before it,
// down to none at all.
TEST(Messages, AnswererIsRemovedAndRestored)
{
    EXPECT_FALSE(hasMessageAnswerer());
    {
        ScriptedMessages outer;
        {
            ScriptedMessages inner;
            messageDlg(QStringLiteral("innen"), MsgType::Warning, mbOK);
            EXPECT_EQ(inner.count(), 1);
        }
        messageDlg(QStringLiteral("außen"), MsgType::Warning, mbOK);
        // The list holds just this one text, which also proves that "innen" did not reach the
        // outer answerer.
        EXPECT_EQ(outer.texts(), QStringList{QStringLiteral("außen")});
    }
    EXPECT_FALSE(hasMessageAnswerer());
}

TEST(Messages, GermanButtonsCaptionsAndResults)
{
    struct Case {
        MsgButton button;
        const char* caption;
        int result;
    };
    const Case cases[] = {
        {mbYes, "&Ja", mrYes},           {mbNo, "&Nein", mrNo},
        {mbOK, "OK", mrOk},              {mbCancel, "Abbrechen", mrCancel},
        {mbAbort, "&Abbrechen", mrAbort}, {mbRetry, "&Wiederholen", mrRetry},
        {mbIgnore, "&Ignorieren", mrIgnore}, {mbAll, "&Alle", mrAll},
        {mbNoToAll, "N&ein für alle", mrNoToAll}, {mbYesToAll, "Ja für &alle", mrYesToAll},
    };
    // The captions are narrow literals with umlauts, so they are read as UTF-8 before the
    // comparison.
    for (const Case& c : cases) {
        EXPECT_EQ(buttonCaption(c.button), QString::fromUtf8(c.caption));
        EXPECT_EQ(buttonResult(c.button), c.result);
    }
    EXPECT_EQ(typeCaption(MsgType::Warning), QStringLiteral("Warnung"));
    EXPECT_EQ(typeCaption(MsgType::Information), QStringLiteral("Information"));
    // The order comes from the function and not from how the flags were combined: Cancel, Yes, No
    // comes back as Yes, No, Cancel.
    EXPECT_EQ(buttonsInOrder(mbCancel | mbYes | mbNo), (QList<MsgButton>{mbYes, mbNo, mbCancel}));
    // Cancel wins although No is in the set too; without Cancel it is No, and a lone OK answers
    // for itself. Abort/Retry/Ignore has no such button and gives 0.
    EXPECT_EQ(escapeButton(mbYesNoCancel), mbCancel);
    EXPECT_EQ(escapeButton(mbYesNo), mbNo);
    EXPECT_EQ(escapeButton(mbOK), mbOK);
    EXPECT_EQ(escapeButton(mbAbortRetryIgnore), 0);
}

TEST(Messages, InputBoxes)
{
    ScriptedMessages msgs;
    // A queued input without a result counts as confirmed, so the text lands in `value`.
    msgs.answerInput(QStringLiteral("RE-4711"));
    QString value;
    EXPECT_TRUE(inputQuery(QStringLiteral("Neue Lieferantenrechnung"),
                           QStringLiteral("Bitte geben Sie die Rechnungsnummer an:"), value));
    EXPECT_EQ(value, QStringLiteral("RE-4711"));
    EXPECT_TRUE(msgs.last().isInput);
    EXPECT_EQ(msgs.last().caption, QStringLiteral("Neue Lieferantenrechnung"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("Bitte geben Sie die Rechnungsnummer an:"));

    // cancelled: the value stays, inputBox gives the default
    msgs.answerInput(QStringLiteral("verworfen"), mrCancel);
    EXPECT_FALSE(inputQuery(QStringLiteral("T"), QStringLiteral("P"), value));
    EXPECT_EQ(value, QStringLiteral("RE-4711"));
    // A plain answer() cancels an input box as well; no text has to be queued for it.
    msgs.answer(mrCancel);
    EXPECT_EQ(inputBox(QStringLiteral("Formatwert eingeben"), QStringLiteral("Wert"), QStringLiteral("0.00")),
              QStringLiteral("0.00"));
    // no scripted answer: confirmed with the prefilled text
    EXPECT_EQ(inputBox(QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("Layout 1")),
              QStringLiteral("Layout 1"));
}

TEST(Messages, TranslatorChangesTextsShown)
{
    ScriptedMessages msgs;
    // The hook is global and not tied to `msgs`, so it has to be taken out again below or it would
    // go on translating in later tests.
    setMessageTranslator([](const QString& t) {
        if (t == QStringLiteral("Daten speichern?"))
            return QStringLiteral("Save data?");
        return QString();  // unknown: the German text stays
    });
    messageDlg(QStringLiteral("Daten speichern?"), MsgType::Confirmation, mbYesNo);
    messageDlg(QStringLiteral("Unbekannt"), MsgType::Warning, mbOK);
    setMessageTranslator(nullptr);
    // The same text as in the first call, now recorded in German, shows that nullptr really
    // switched the hook off.
    messageDlg(QStringLiteral("Daten speichern?"), MsgType::Confirmation, mbYesNo);
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("Save data?"), QStringLiteral("Unbekannt"),
                                         QStringLiteral("Daten speichern?")}));
}

TEST(Messages, RealDialogHasGermanButtons)
{
    // An answerer left over from another test would take the message before a box appears, and the
    // checks below would then compare empty values.
    ASSERT_FALSE(hasMessageAnswerer());
    QStringList captions;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Finds the visible message box, notes what it shows and presses the button with the given
    // caption. The notes are taken before the click, since the click ends the dialog.
    auto answer = [&](const QString& press) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible())
                continue;
            captions.clear();
            for (QAbstractButton* b : box->buttons())
                captions << b->text();
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == press) {
                    b->click();
                    return;
                }
            }
            // Reached when no button has that caption. Closing the box lets the test fail on its
            // result instead of hanging in the modal dialog.
            box->reject();
        }
    };
    // Has to be queued before messageDlg(), which blocks until the box closes; the timer fires
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [&] { answer(QStringLiteral("&Nein")); });
    EXPECT_EQ(messageDlg(QStringLiteral("Datensatz löschen?\r\nWirklich?"), MsgType::Confirmation, mbYesNoCancel),
              mrNo);
    // The order of buttons in a box depends on the platform style, so the captions are compared
    // sorted; "&" sorts before "A".
    captions.sort();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen")}));
    EXPECT_EQ(title, QStringLiteral("Bestätigen"));
    EXPECT_EQ(text, QStringLiteral("Datensatz löschen?\nWirklich?"));
    EXPECT_EQ(icon, QMessageBox::Question);

    // Escape answers with the cancel button
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // reject() is what the Escape key triggers in a dialog, so no key event has to be
            // sent.
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                box->reject();
        }
    });
    EXPECT_EQ(messageDlg(QStringLiteral("Fehler"), MsgType::Error, mbOKCancel), mrCancel);
}
