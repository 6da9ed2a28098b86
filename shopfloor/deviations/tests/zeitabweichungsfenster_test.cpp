// The deviation windows offscreen: the rules and reasons editor with its
// checks of bands and of reasons in use; the reason dialog of a deviation.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>
#include <memory>

#include "core/data/testing/stammdatentest.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/win/shell.h"
#include "shopfloor/daten/datazeit.h"
#include "shopfloor/deviations/fzeitabwassisttarv.h"
#include "shopfloor/deviations/fzeitabwdef.h"
#include "shopfloor/variants/datazeittarv.h"

namespace {

// Each test starts with four reasons: three of kind Überschreitung, one of them with ANZEIGE 'N',
// and one of kind Unterschreitung. The record counts expected in the tests are worked out from
// these rows, so a reason added here changes them: 3 in the editor's first view, 2 in the dialog
// for an overrun.
class ZeitAbwFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_zeit = std::make_unique<T_data_Zeit>();
        m_tarv = std::make_unique<T_dataZeitTarv>();
        const char* gruende[] = {"1, 'Material zu hart', 'zwingend', 'J', 'Überschreitung'",
                                 "2, 'Maschine gestört', 'möglich', 'J', 'Überschreitung'",
                                 "3, 'Alte Anzeige', 'möglich', 'N', 'Überschreitung'",
                                 "4, 'Schneller gerüstet', 'nicht möglich', 'J', 'Unterschreitung'"};
        // The literals hold umlauts in UTF-8; fromUtf8 keeps them whole, while a Latin-1 reading
        // would turn "ü" into two characters and the kinds would no longer match.
        for (const char* g : gruende)
            exec(QStringLiteral("insert into ZEITABW_GRUENDE (NUMMER, GRUND, TEXTEINGABE, ANZEIGE, ART) values (")
                 + QString::fromUtf8(g) + QLatin1Char(')'));
    }
    void TearDown() override
    {
        // Both data objects go before the base class takes down what it set up, in reverse order
        // of their creation.
        m_tarv.reset();
        m_zeit.reset();
        StammdatenTest::TearDown();
    }
    std::unique_ptr<T_data_Zeit> m_zeit;
    std::unique_ptr<T_dataZeitTarv> m_tarv;
};

// Zero fits either sign: 0..10 and -10..0 are stored, while -5..5 is refused because its bounds
// lie on both sides of zero. The two stored bands are what the query and the deletion at the end
// count on.
TEST_F(ZeitAbwFenster, RulesAreRefusedUnlessTheirBoundsFit)
{
    std::unique_ptr<TFZeitAbwDef> f(mv::vcl::createForm<TFZeitAbwDef>(nullptr));
    EXPECT_EQ(f->metaObject()->className(), QByteArray("TFZeitAbwDef"));
    mv::db::Query* q = f->qryZeitAbwDiff;
    struct Fall {
        const char* von;
        const char* bis;
        const char* meldung;  // nullptr: stored
    };
    const Fall faelle[] = {
        {"-5", "5", "Von-% und Bis-% müssen beide entweder positiv oder negativ sein!"},
        {"20", "10", "Bis-% ist kleiner als Von-%!"},
        {nullptr, "10", "Bitte Abweichung von/bis in % angeben!"},
        {"0", "10", nullptr},
        {"-10", "0", nullptr},
    };
    for (const Fall& fall : faelle) {
        m_boxen->clear();
        f->btnRegelNeuClick();
        ASSERT_TRUE(q->isEditing());
        // With von null the field is left untouched, which is how the case of a missing bound is
        // made.
        if (fall.von)
            q->fieldByName(QStringLiteral("ABWPROZ_VON")).setAsString(QLatin1String(fall.von));
        q->fieldByName(QStringLiteral("ABWPROZ_BIS")).setAsString(QLatin1String(fall.bis));
        const bool gespeichert = f->Speichern();
        EXPECT_EQ(gespeichert, fall.meldung == nullptr) << fall.bis;
        if (fall.meldung) {
            EXPECT_EQ(m_boxen->texts(), QStringList{QString::fromUtf8(fall.meldung)});
            // the row stays in edit until it is put right or cancelled
            EXPECT_TRUE(q->isEditing());
            // Drops the refused row, so that the next case begins with a fresh one and the final
            // query finds two rows.
            q->cancel();
        }
    }
    // Only the bounds are typed in by the test; J for GRUENDEABFRAGEN and N for EREIGNISAUSLOESEN
    // come from the prefilled new row. Sorted by ABWPROZ_VON, -10..0 stands before 0..10.
    EXPECT_EQ(scalar(QStringLiteral("select list(ABWPROZ_VON || '..' || ABWPROZ_BIS || ':' || GRUENDEABFRAGEN || "
                                    "EREIGNISAUSLOESEN, ' ') from (select * from ZEITABW_DIFF order by ABWPROZ_VON)"))
                  .toString(),
              QStringLiteral("-10..0:JN 0..10:JN"));

    // deleting a rule asks first
    m_boxen->answer(mv::vcl::mrNo);
    // The answers are queued ahead of the click that asks. No leaves both rules, Yes then removes
    // one, so 2 becomes 1; had No deleted as well, the count would be 0.
    f->btArbeitDeleteClick();
    m_boxen->answer(mv::vcl::mrYes);
    f->btArbeitDeleteClick();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEITABW_DIFF")), 1);
    f->close();
}

// A rule is written when the user goes on to the next one; a rule the
// check refuses stays in edit and no new row is added.
TEST_F(ZeitAbwFenster, ARuleIsWrittenWhenItsRowIsLeft)
{
    std::unique_ptr<TFZeitAbwDef> f(mv::vcl::createForm<TFZeitAbwDef>(nullptr));
    mv::db::Query* q = f->qryZeitAbwDiff;
    f->btnRegelNeuClick();
    q->fieldByName(QStringLiteral("ABWPROZ_VON")).setAsString(QStringLiteral("5"));
    q->fieldByName(QStringLiteral("ABWPROZ_BIS")).setAsString(QStringLiteral("15"));
    // Adding the next row is what writes the first one: no Speichern is called, yet 5..15 is
    // counted in the table.
    f->btnRegelNeuClick();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEITABW_DIFF")), 1);
    q->fieldByName(QStringLiteral("ABWPROZ_VON")).setAsString(QStringLiteral("30"));
    q->fieldByName(QStringLiteral("ABWPROZ_BIS")).setAsString(QStringLiteral("20"));
    m_boxen->clear();
    // 30..20 is refused, so this click adds nothing: the row in edit still holds 30. After cancel
    // one record is left, the 5..15 of before.
    f->btnRegelNeuClick();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Bis-% ist kleiner als Von-%!")});
    EXPECT_TRUE(q->isEditing());
    EXPECT_EQ(q->fieldByName(QStringLiteral("ABWPROZ_VON")).asString(), QStringLiteral("30"));
    q->cancel();
    EXPECT_EQ(q->recordCount(), 1);
    f->close();
}

TEST_F(ZeitAbwFenster, ReasonsFollowTheFilterAndStayWhileInUse)
{
    // Three recorded deviations name reason 1; the message expected further down quotes this 3.
    for (int i = 0; i < 3; ++i)
        exec(QStringLiteral("insert into ZEITABWEICHUNGEN (ZEITNR, GRUNDNR) values (%1, 1)").arg(i + 1));
    std::unique_ptr<TFZeitAbwDef> f(mv::vcl::createForm<TFZeitAbwDef>(nullptr));
    mv::db::Query* q = f->qryGruende;
    EXPECT_EQ(q->recordCount(), 3);
    f->rbFilterUnterschreitung->setChecked(true);
    EXPECT_EQ(q->recordCount(), 1);
    f->btnGrundNeuClick();
    q->fieldByName(QStringLiteral("GRUND")).setAsString(QStringLiteral("Vorrichtung"));
    ASSERT_TRUE(f->Speichern());
    // With the filter on Unterschreitung a new reason takes that kind; möglich and J are filled in
    // without the test setting them.
    EXPECT_EQ(scalar(QStringLiteral("select ART || '/' || TEXTEINGABE || '/' || ANZEIGE from ZEITABW_GRUENDE where GRUND "
                                    "= 'Vorrichtung'"))
                  .toString(),
              QStringLiteral("Unterschreitung/möglich/J"));
    f->rbFilterAlle->setChecked(true);
    EXPECT_EQ(q->recordCount(), 5);

    // a reason used three times: both questions, then the count, and it stays
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 1));
    // Cleared so that the count of 3 below covers this deletion alone: two questions and the
    // message of use, with one queued answer for each.
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrOk);
    f->btnGrundLoeschenClick();
    ASSERT_EQ(m_boxen->count(), 3);
    EXPECT_TRUE(m_boxen->last().text.startsWith(
        QStringLiteral("Der Grund, den Sie löschen wollen wird in 3 erfassten Zeitabweichungen verwendet.")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEITABW_GRUENDE where NUMMER = 1")), 1);
    // an unused one goes after both questions; No to the second keeps it
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 2));
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrNo);
    f->btnGrundLoeschenClick();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEITABW_GRUENDE where NUMMER = 2")), 1);
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 2));
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrYes);
    f->btnGrundLoeschenClick();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEITABW_GRUENDE where NUMMER = 2")), 0);
    f->close();
}

// The dialog offers the shown reasons of the deviation's kind; a required
// description keeps "fertig" off until text is typed.
TEST_F(ZeitAbwFenster, TheReasonDialogWritesTheRecord)
{
    m_tarv->ZeitAbw.RegelGefunden = true;
    m_tarv->ZeitAbw.AbwMinuten = 5;
    m_tarv->ZeitAbw.AbwProzent = 12.5;
    m_tarv->ZeitAbw.Hinweistext = QStringLiteral("Bitte Meister rufen");
    std::unique_ptr<TFZeitAbwAssistTarv> f(mv::vcl::createForm<TFZeitAbwAssistTarv>(nullptr));
    // Daten must be set before show: the list and the labels checked next are filled from it.
    f->Daten = m_tarv.get();
    f->show();
    EXPECT_EQ(f->qryGruende->recordCount(), 2);
    EXPECT_EQ(f->lAbwMinutenProzent->text(), QStringLiteral("Abweichung: 5.00 Minuten = 12.50 %"));
    EXPECT_EQ(f->lAbweichungHinweistext->text(), QStringLiteral("Bitte Meister rufen"));
    EXPECT_FALSE(f->btnFertig->isEnabled());

    ASSERT_TRUE(f->qryGruende->locate(QStringLiteral("NUMMER"), 1));
    f->GrundWaehlen();
    EXPECT_EQ(f->lGrundGewaehlt->text(), QStringLiteral("\"Material zu hart\""));
    EXPECT_EQ(f->lTexteingabeHinweis->text(), QStringLiteral("Beschreibung erforderlich: !!"));
    EXPECT_FALSE(f->btnFertig->isEnabled());
    f->richedGrundText->setPlainText(QStringLiteral("   "));
    EXPECT_FALSE(f->btnFertig->isEnabled());
    f->richedGrundText->setPlainText(QStringLiteral("Charge 12"));
    ASSERT_TRUE(f->btnFertig->isEnabled());
    f->btnFertig->click();
    EXPECT_TRUE(m_tarv->ZeitAbw.Begruendet);
    EXPECT_EQ(m_tarv->ZeitAbw.GrundNr, 1);
    EXPECT_EQ(m_tarv->ZeitAbw.GrundText, QStringLiteral("Material zu hart: Charge 12"));

    // an under-run offers the other kind; cancelling leaves it unjustified
    m_tarv->ZeitAbw.AbwMinuten = -5;
    // The sign of the deviation picks the kind: a negative one leaves only reason 4, so
    // GrundWaehlen needs no locate.
    m_tarv->ZeitAbw.AbwProzent = -12.5;
    std::unique_ptr<TFZeitAbwAssistTarv> g(mv::vcl::createForm<TFZeitAbwAssistTarv>(nullptr));
    g->Daten = m_tarv.get();
    g->show();
    EXPECT_EQ(g->qryGruende->recordCount(), 1);
    g->GrundWaehlen();
    EXPECT_EQ(g->lTexteingabeHinweis->text(), QStringLiteral("Beschreibung nicht möglich"));
    EXPECT_TRUE(g->btnFertig->isEnabled());
    g->btnVerbrauchAbbruch->click();
    // Begruendet was true from the first dialog, so false here shows that the cancelled one took
    // it back.
    EXPECT_FALSE(m_tarv->ZeitAbw.Begruendet);
}

// records what the shell would open; nothing runs
class TAufzeichnendeShell : public mv::win::ShellLauncher {
public:
    // Puts itself in as the launcher for as long as it lives; the destructor takes it out again,
    // so later tests don't hold a pointer to a dead object.
    TAufzeichnendeShell() { mv::win::setShellLauncher(this); }
    ~TAufzeichnendeShell() override { mv::win::setShellLauncher(nullptr); }
    bool openUrl(const QUrl& url) override
    {
        urls << url;
        return true;
    }
    bool startDetached(const QString& program, const QStringList&, const QString&, qint64*) override
    {
        programme << program;
        return true;
    }
    QList<QUrl> urls;
    QStringList programme;
};

// A link in the hint of a rule opens a document; a script is refused.
TEST_F(ZeitAbwFenster, HintLinksOpenDocumentsOnly)
{
    QTemporaryDir ordner;
    // Both files exist on disk, so the script is turned away for what it is and not because it is
    // missing.
    const QString pdf = ordner.filePath(QStringLiteral("anleitung.pdf"));
    const QString skript = ordner.filePath(QStringLiteral("start.sh"));
    for (const auto& [datei, inhalt] : {std::pair{pdf, QByteArray("%PDF-1.4")}, std::pair{skript, QByteArray("#!/bin/sh")}}) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Declared before the dialog, so it is destroyed after it and still in place while links are
    // followed.
    TAufzeichnendeShell shell;
    std::unique_ptr<TFZeitAbwAssistTarv> f(mv::vcl::createForm<TFZeitAbwAssistTarv>(nullptr));
    f->Daten = m_tarv.get();
    f->show();
    emit f->lAbweichungHinweistext->linkActivated(QUrl::fromLocalFile(pdf).toString());
    emit f->lAbweichungHinweistext->linkActivated(QUrl::fromLocalFile(skript).toString());
    // One URL for two links, and no program started: the script went neither way.
    ASSERT_EQ(shell.urls.size(), 1);
    EXPECT_EQ(shell.urls.first().toLocalFile(), pdf);
    EXPECT_TRUE(shell.programme.isEmpty());
}

} // namespace
