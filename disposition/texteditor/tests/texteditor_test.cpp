// The text editor dialog of the production windows: what it shows, what OK
// and Cancel leave in the text, its names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "disposition/texteditor/texteditor.h"
#include "platform/richtext/rtf.h"

namespace {

// Holds copies of what the dialog showed, because the dialog no longer exists when the test checks
// the values.
struct Antwort {
    QString dialog, titel, edit, gezeigt, schrift;
    int groesse = 0;
    bool richText = false;
};

// Answers the next modal dialog: notes what it showed, types `Neu` and
// presses OK or Cancel.
void beantworten(Antwort& a, const QString& Neu, bool Ok)
{
    // Must be called before the dialog opens: exec() blocks the test, and the timer fires inside
    // the dialog's own event loop. `Neu` and `Ok` are captured by value since this helper has
    // returned by then; `a` is a reference and must live until the dialog closes.
    QTimer::singleShot(0, [&a, Neu, Ok] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        a.dialog = d->objectName();
        a.titel = d->windowTitle();
        auto* edit = d->findChild<QTextEdit*>();
        ASSERT_NE(edit, nullptr);
        a.edit = edit->objectName();
        // Read before setPlainText below replaces the content.
        a.gezeigt = edit->toPlainText();
        a.schrift = edit->font().family();
        a.groesse = edit->font().pointSize();
        a.richText = edit->acceptRichText();
        edit->setPlainText(Neu);
        if (Ok)
            d->accept();
        else
            d->reject();
    });
}

QString rtfVon(const QString& klartext)
{
    // Builds the input with the same converter the dialog uses for saving, so the test needs no
    // hand-written RTF.
    QTextDocument doc;
    doc.setPlainText(klartext);
    return mv::richtext::toRtf(&doc);
}

} // namespace

// Runs the dialog once per table row, typing "Bohren" each time, and compares both what was shown
// and what is left in `text`.
TEST(TextEditor, ShowsEditsAndKeepsOnCancel)
{
    struct Fall {
        const char* name;
        bool rtf;
        QString text;          // handed in
        QString gezeigt;       // shown in the edit
        bool ok;
        bool ergebnisRtf;      // after OK the text is RTF
    };
    const QString rtf = rtfVon(QStringLiteral("Fräsen 2 mm"));
    // The third case hands in a text that looks like RTF with `rtf` false: the markup must appear
    // literally and not be interpreted. The second checks the reverse, a plain text that comes
    // back as RTF after OK.
    const QList<Fall> faelle = {
        {"rich text shown formatted, saved as RTF", true, rtf, QStringLiteral("Fräsen 2 mm"), true, true},
        {"a plain text in the rich editor", true, QStringLiteral("Sägen"), QStringLiteral("Sägen"), true, true},
        {"plain text stays plain", false, QStringLiteral("{\\rtf1 x}"), QStringLiteral("{\\rtf1 x}"), true, false},
        {"cancel leaves the text", true, rtf, QStringLiteral("Fräsen 2 mm"), false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A working copy, since the call overwrites its argument and the cancel case compares
        // against the untouched original.
        QString text = f.text;
        Antwort a;
        beantworten(a, QStringLiteral("Bohren"), f.ok);
        const bool ergebnis =
            _Text_Bearbeiten(nullptr, QStringLiteral("dlgTest"), QStringLiteral("Titel"), "dbText", f.rtf, text);
        EXPECT_EQ(ergebnis, f.ok);
        EXPECT_EQ(a.dialog, QStringLiteral("dlgTest"));
        EXPECT_EQ(a.titel, QStringLiteral("Titel"));
        EXPECT_EQ(a.edit, QStringLiteral("dbText"));
        EXPECT_EQ(a.gezeigt, f.gezeigt);
        EXPECT_EQ(a.schrift, QStringLiteral("Arial"));
        EXPECT_EQ(a.groesse, 10);
        EXPECT_EQ(a.richText, f.rtf);
        if (!f.ok) {
            EXPECT_EQ(text, f.text);
        } else if (f.ergebnisRtf) {
            // The RTF markup itself is not compared, just that it is RTF and reads "Bohren" as
            // plain text. Trimming disregards white space around the text, such as a closing
            // paragraph break.
            EXPECT_TRUE(mv::richtext::isRtf(text)) << text.toStdString();
            EXPECT_EQ(mv::richtext::rtfToPlainText(text).trimmed(), QStringLiteral("Bohren"));
        } else {
            EXPECT_EQ(text, QStringLiteral("Bohren"));
        }
    }
}
