// The outgoing-invoice overview offscreen: the filter, and the demo
// invoices exported into the DATEV batch from the window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/globals.h"
#include "core/data/transaktionswaechter.h"
#include "invoicing/daten/datarechnung.h"
#include "invoicing/fibu/fibupruefung.h"
#include "invoicing/fibufenster/ffibufehler.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"
#include "invoicing/fibufenster/fgdifibu.h"
#include <QPlainTextEdit>
#include <QLabel>
#include "invoicing/fibufenster/frechuebersicht.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/lists/sortpanel.h"
#include "invoicing/fibufenster/tests/listendrucktest.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/vcl/modaltreiber.h"

namespace {

class RechUebersicht : public mv::testing::StammdatenTest {
protected:
    RechUebersicht() { withDemoData(); }
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_wurzel = mv::testing::ownTestDir();
        m_altIni = Ini_Datei;
        m_altProgramm = Programm_Verzeichnis;
        Ini_Datei = m_wurzel + QStringLiteral("/Haupt.ini");
        Programm_Verzeichnis = m_wurzel + QStringLiteral("/");
        QFile ini(Ini_Datei);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Haupt]\r\nDatevPfad=" + m_wurzel.toUtf8() + "/DATEV\r\nFibuPfad=" + m_wurzel.toUtf8() + "\r\n");
    }
    void TearDown() override
    {
        Ini_Datei = m_altIni;
        Programm_Verzeichnis = m_altProgramm;
        StammdatenTest::TearDown();
    }
    // the overview shown with the invoices printed in the last 60 days
    TFRechUebersicht* letzteSechzigTage()
    {
        auto* f = mv::vcl::createForm<TFRechUebersicht>();
        f->show();
        const QDate heute = QDate::currentDate();
        f->edDatumVon->setText(heute.addDays(-60).toString(QStringLiteral("dd.MM.yyyy")));
        f->edDatumBis->setText(heute.toString(QStringLiteral("dd.MM.yyyy")));
        f->Aktualisieren();
        return f;
    }
    QString m_wurzel, m_altIni, m_altProgramm;
};

TEST_F(RechUebersicht, ExportsTheDemoInvoicesIntoTheDatevBatch)
{
    // the three invoices of the articles' demo: the dunning demo's invoices
    // are moved out of the period
    exec(QStringLiteral("update RECHKOPF set DRUCKDATUM = DRUCKDATUM - 365 where RECHNR between 36100 and 36199"));
    // the demo's older invoices went to the accounting long ago
    const int schonExportiert = scalar(QStringLiteral("select count(*) from RECHKOPF where EXPORTIERT = 'J'")).toInt();
    QPointer<TFRechUebersicht> f = letzteSechzigTage();
    ASSERT_EQ(f->grd_Liste->Count(), 3);
    // the rows are painted with their kind's colour (a correction invoice on
    // yellow) without an error
    EXPECT_NO_THROW(f->grd_Liste->grab());
    // a net amount typed with a decimal comma
    f->edBetrag->setText(QStringLiteral("250,00"));
    f->Aktualisieren();
    EXPECT_EQ(f->grd_Liste->Count(), 1);
    f->edBetrag->clear();
    f->Aktualisieren();

    QStringList probleme;
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& form) {
        auto* fehler = qobject_cast<TFRechnungFibuFehler*>(&form);
        if (!fehler) {
            form.setModalResult(mv::vcl::mrCancel);
            return;
        }
        probleme = fehler->mProbleme->toPlainText().split(QLatin1Char('\n'));
        form.setModalResult(fehler->btnExportieren->isEnabled() ? mv::vcl::mrOk : mv::vcl::mrCancel);
    });
    // the demo invoices are complete enough to be exported; one without
    // gross amount and currency blocks the run
    {
        mv::db::Transaction ta;
        ta.setParams(datenzugriff::rcParameter());
        TransaktionsWaechter w(datenzugriff::gebunden(&ta));
        const QStringList demo = fibu::pruefeAusgang(&ta, {36001, 36002, 36003}, QStringLiteral("8400"), false);
        EXPECT_FALSE(fibu::sperrt(demo)) << demo.join(QLatin1Char('|')).toStdString();
        w.festschreiben();
    }
    exec(QStringLiteral("update RECHKOPF set GESAMT = 0, WAEHRUNGNR = null where RECHNR = 36001"));
    f->btn_AllesAuswaehlen->click();
    EXPECT_EQ(f->Markierte().size(), 3);
    f->AdvGlowBtn_Export->click();
    EXPECT_TRUE(probleme.contains(QStringLiteral("! Rech.-Nr. 36001: kein Bruttobetrag")))
        << probleme.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from RECHKOPF where EXPORTIERT = 'J'")).toInt(), schonExportiert);

    // the two others: their positions have no revenue account, a warning
    f->btn_AuswahlAufheben->click();
    for (int i = 0; i < f->grd_Liste->Count(); ++i)
        if (f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("RECHNR")) != QStringLiteral("36001"))
            f->grd_Liste->SetSelectedByIndex(i, true);
    EXPECT_EQ(f->Markierte(), (QStringList{QStringLiteral("36002"), QStringLiteral("36003")}));
    f->AdvGlowBtn_Export->click();
    EXPECT_EQ(probleme.size(), 2);
    EXPECT_TRUE(probleme.value(0).startsWith(QStringLiteral("Rech.-Nr. 36002: fehlende Erlöskonto-Angabe")));

    const QString batch = m_wurzel + QStringLiteral("/DATEV/EXTF_Export/Ausgangsrechnungen/EXTF_Buchungsstapel.csv");
    QFile d(batch);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly)) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    const QList<QByteArray> zeilen = d.readAll().split('\n');
    ASSERT_EQ(zeilen.size(), 5); // header, names, two bookings, the end
    EXPECT_TRUE(zeilen[0].startsWith("\"EXTF\";510;21;\"Buchungsstapel\";7;"));
    EXPECT_TRUE(zeilen[0].contains(";29098;55003;"));
    EXPECT_TRUE(zeilen[2].startsWith("119,00;\"S\";\"\";;;\"\";10001;8400;")) << zeilen[2].toStdString();
    EXPECT_TRUE(zeilen[3].startsWith("297,50;\"S\";")) << zeilen[3].toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from RECHKOPF where EXPORTIERT = 'J' and EXPORTNR = 1")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select EXPORT_BELEGE from DATEV_PROTOKOLL")).toString(), QStringLiteral("36002,36003"));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Es wurde ein Export-Protokoll in der Datenbank angelegt!")));
    // the list shows what is still to export
    EXPECT_EQ(f->grd_Liste->Count(), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    if (f)
        f->free();
}

// A payment booked by the invoice service, totals it computes again and the
// export mark set by hand show in an open overview at once: the service tells the invoice's change
// after its commit, the list reads its rows again and keeps the highlighted
// invoice.
TEST_F(RechUebersicht, APaymentOfTheServiceShowsInTheOpenListWithoutAReload)
{
    QPointer<TFRechUebersicht> f = letzteSechzigTage();
    // a listed invoice (not a correction, not cancelled) takes the payment
    int nr = 0;
    for (int i = 0; i < f->grd_Liste->Count() && nr == 0; ++i) {
        const int r = f->grd_Liste->GetAsIntegerByIndex(i, QStringLiteral("RECHNR"));
        if (scalar(QStringLiteral("select count(*) from RECHKOPF where RECHNR = %1 and RECHGUTKZ = 'R' and "
                                  "coalesce(STORNO, 'N') <> 'J'")
                       .arg(r))
                .toInt()
            == 1)
            nr = r;
    }
    ASSERT_GT(nr, 0);
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("RECHNR"), nr));
    const double vorher = f->grd_Liste->GetAsFloat(QStringLiteral("ZAHLUNG"));

    T_dataRechnung dienst;
    TZahlungBuchung b;
    b.RechNr = nr;
    b.Datum = QDate::currentDate();
    b.Zahlbetrag = 10;
    ASSERT_TRUE(dienst._Zahlung_Verbuchen(b).ok());
    EXPECT_EQ(f->grd_Liste->GetAsInteger(QStringLiteral("RECHNR")), nr);
    EXPECT_DOUBLE_EQ(f->grd_Liste->GetAsFloat(QStringLiteral("ZAHLUNG")), vorher + 10);

    // the totals the service computes again after a position changed
    exec(QStringLiteral("update RECHPOS set EPREIS = EPREIS + 100, PREISMENGE = 1 where RECHNR = %1").arg(nr));
    ASSERT_TRUE(dienst._Rechne_Summen(nr));
    EXPECT_DOUBLE_EQ(f->grd_Liste->GetAsFloat(QStringLiteral("GESAMT")),
                     scalar(QStringLiteral("select GESAMT from RECHKOPF where RECHNR = %1").arg(nr)).toDouble());
    EXPECT_NE(f->grd_Liste->GetAsFloat(QStringLiteral("GESAMT")), 0.0);

    // marked as exported by hand: the list of invoices still to export lets it go
    ASSERT_TRUE(dienst._Exportiert_Setzen(nr, true, true).ok());
    EXPECT_FALSE(f->grd_Liste->Locate(QStringLiteral("RECHNR"), nr));
    f->close();
}

TEST_F(RechUebersicht, PrintsEveryListedInvoice)
{
    mv::testing::ListenDruck druck;
    QPointer<TFRechUebersicht> f = mv::vcl::createForm<TFRechUebersicht>();
    f->show();
    f->Aktualisieren();
    const QStringList gelistet = f->Gelistete();
    ASSERT_GE(gelistet.size(), 3);
    // one marked row does not narrow the print
    f->grd_Liste->SetSelectedByIndex(0, true);
    ASSERT_TRUE(f->btn_Drucken->isVisibleTo(f));
    f->btn_Drucken->click();
    EXPECT_EQ(druck.Angeboten, QStringList{QStringLiteral("Rechnungsübersicht (FiBu-Export)")});
    const QString text = druck.Text();
    EXPECT_TRUE(text.contains(QStringLiteral("Übersicht über Rechnungen (FiBu-Export)"))) << text.toStdString();
    for (const QString& r : gelistet)
        EXPECT_TRUE(text.contains(r)) << r.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Rechnungen: %1").arg(gelistet.size())));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    if (f)
        f->free();
}

TEST_F(RechUebersicht, StartsWithTheSortOrderOfTheSettings)
{
    _Listendienste_Registrieren();
    const QString alt = _dataGlobal->Rechnung_Uebersicht_FiBu_Sortierung;
    struct Fall {
        const char* einstellung;
        const char* gewaehlt;
    };
    for (const Fall fall : {Fall{"NETTOSUMME", "Netto"}, Fall{"RECHNR asc", "Rechnungsnummer"},
                            Fall{"UNBEKANNT", "Rechnungsnummer"}}) {
        _dataGlobal->Rechnung_Uebersicht_FiBu_Sortierung = QLatin1String(fall.einstellung);
        QPointer<TFRechUebersicht> f = mv::vcl::createForm<TFRechUebersicht>();
        auto* sp = qobject_cast<TqvcSortPanel*>(f->SortPanel);
        ASSERT_NE(sp, nullptr);
        ASSERT_EQ(sp->ChosenItems().size(), 1) << fall.einstellung;
        EXPECT_EQ(sp->ChosenItems().first()->DisplayText(), QLatin1String(fall.gewaehlt));
        f->free();
    }
    _dataGlobal->Rechnung_Uebersicht_FiBu_Sortierung = alt;
}

TEST_F(RechUebersicht, NoDatesNoExport)
{
    const int schonExportiert = scalar(QStringLiteral("select count(*) from RECHKOPF where EXPORTIERT = 'J'")).toInt();
    QPointer<TFRechUebersicht> f = mv::vcl::createForm<TFRechUebersicht>();
    f->show();
    f->Aktualisieren();
    f->btn_AllesAuswaehlen->click();
    f->AdvGlowBtn_Export->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte \"Von-Datum\" und \"Bis-Datum\" eingeben!")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from RECHKOPF where EXPORTIERT = 'J'")).toInt(), schonExportiert);
    if (f)
        f->free();
}

// The GDI-FiBu window the overview opens: the records built and saved with
// clicks; then the window asks whether the invoices are to be marked.
// "Nein" leaves them open; on the next run the window asks before it
// replaces the file, and "Ja" to both marks the invoice with the number.
TEST_F(RechUebersicht, GdiFibuWindowFromTheOverview)
{
    exec(QStringLiteral("update SYSTEM set FIBU_EXPORT = 0"));
    exec(QStringLiteral("update RECHPOS set ERLOESKONTO = 8400 where RECHNR in (36002, 36003)"));
    QPointer<TFRechUebersicht> f = mv::vcl::createForm<TFRechUebersicht>();
    f->show();
    f->Aktualisieren();
    const QString datei = m_wurzel + QStringLiteral("/GDIFIBU2.STD");
    const QString frage = QStringLiteral("Sollen die Rechnungen jetzt als exportiert gekennzeichnet werden?");
    const QString ueberschreiben = QStringLiteral(" existiert bereits !\n\rSoll die Datei überschrieben werden ?");

    struct Fall {
        const char* name;
        QList<int> antworten;
        QStringList fragen; // the end of each question asked, in order
        QString marke;
    };
    const Fall faelle[] = {
        {"Nein", {mv::vcl::mrNo}, {frage}, QStringLiteral("N")},
        {"Ja", {mv::vcl::mrYes, mv::vcl::mrYes}, {ueberschreiben, frage}, QStringLiteral("J1")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        for (int i = 0; i < f->grd_Liste->Count(); ++i)
            f->grd_Liste->SetSelectedByIndex(i, f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("RECHNR"))
                                                    == QStringLiteral("36003"));
        QString titel, text;
        mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& form) {
            auto* g = qobject_cast<TFGDIFibu*>(&form);
            if (g) {
                titel = g->lblTitel->text();
                QTest::mouseClick(g->btnMakeAscii, Qt::LeftButton);
                text = g->mAscii->toPlainText();
                m_boxen->clear();
                for (int a : fall.antworten)
                    m_boxen->answer(a);
                QTest::mouseClick(g->btnSaveAscii, Qt::LeftButton);
            }
            form.setModalResult(mv::vcl::mrCancel);
        });
        QTest::mouseClick(f->AdvGlowBtn_Export, Qt::LeftButton);
        EXPECT_TRUE(titel.startsWith(QStringLiteral("FiBu-Export Ausgangsrechnungen für GDI-Fibu [Verzeichnis: ")))
            << titel.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("<GKt>=8400.0<Txt>=Alpha Maschinenbau GmbH<Btr>=-250.00<StB>=-47.50")))
            << text.toStdString();
        const QList<mv::vcl::MessageRecord> boxen = m_boxen->records();
        ASSERT_EQ(boxen.size(), fall.fragen.size()) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
        for (int i = 0; i < boxen.size(); ++i) {
            EXPECT_TRUE(boxen[i].text.endsWith(fall.fragen[i])) << boxen[i].text.toStdString();
            EXPECT_EQ(boxen[i].type, mv::vcl::MsgType::Confirmation);
            EXPECT_EQ(boxen[i].buttons, mv::vcl::mbYesNo);
        }
        EXPECT_TRUE(QFile::exists(datei));
        EXPECT_EQ(scalar(QStringLiteral("select EXPORTIERT || coalesce(EXPORTNR, '') from RECHKOPF where RECHNR = 36003"))
                      .toString(),
                  fall.marke);
    }
    EXPECT_EQ(scalar(QStringLiteral("select EXPORTIERT from RECHKOPF where RECHNR = 36002")).toString(), QStringLiteral("N"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    if (f)
        f->free();
}

// The RHV export from the overview: Debi.txt written and the invoice
// marked; a Debi.txt that still holds records is replaced only after the
// window asked, "Nein" keeps it and the invoice open, "Ja" replaces it.
TEST_F(RechUebersicht, RhvAsksBeforeReplacingDebiTxt)
{
    exec(QStringLiteral("update SYSTEM set FIBU_EXPORT = 3"));
    exec(QStringLiteral("update RECHPOS set ERLOESKONTO = 8400 where RECHNR in (36002, 36003)"));
    exec(QStringLiteral("update RECHKOPF set DRUCKDATUM = DRUCKDATUM - 365 where RECHNR between 36100 and 36199"));
    QPointer<TFRechUebersicht> f = letzteSechzigTage();
    // the problem window of the check lets the export go on
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& form) {
        auto* fehler = qobject_cast<TFRechnungFibuFehler*>(&form);
        form.setModalResult(fehler && fehler->btnExportieren->isEnabled() ? mv::vcl::mrOk : mv::vcl::mrCancel);
    });
    const QString debi = m_wurzel + QStringLiteral("/Debi.txt");
    const auto debiInhalt = [&] {
        QFile d(debi);
        return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
    };
    const QString bereit = QStringLiteral("Die ausgewählten Rechnungen werden für die Buchhaltung bereitgestellt?");
    const QString ueberschreiben = QStringLiteral(" enthält noch Buchungssätze.\r\nSoll sie überschrieben werden?");
    const QString fertig = QStringLiteral("Die ausgewählten Rechnungen wurden in die Datei Debi.txt für die Buchhaltung");

    struct Fall {
        const char* name;
        const char* rechnung;
        QList<int> antworten;
        QStringList boxen; // a part of each box's text, in order
        QString marke;
        bool neueDatei;
    };
    const Fall faelle[] = {
        {"first batch", "36003", {mv::vcl::mrYes}, {bereit, fertig}, QStringLiteral("J"), true},
        {"Nein keeps the batch", "36002", {mv::vcl::mrYes, mv::vcl::mrNo}, {bereit, ueberschreiben}, QStringLiteral("N"), false},
        {"Ja replaces it", "36002", {mv::vcl::mrYes, mv::vcl::mrYes}, {bereit, ueberschreiben, fertig}, QStringLiteral("J"), true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        for (int i = 0; i < f->grd_Liste->Count(); ++i)
            f->grd_Liste->SetSelectedByIndex(i, f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("RECHNR"))
                                                    == QLatin1String(fall.rechnung));
        ASSERT_EQ(f->Markierte(), QStringList{QLatin1String(fall.rechnung)});
        const QByteArray vorher = debiInhalt();
        m_boxen->clear();
        for (int a : fall.antworten)
            m_boxen->answer(a);
        QTest::mouseClick(f->AdvGlowBtn_Export, Qt::LeftButton);
        const QStringList texte = m_boxen->texts();
        ASSERT_EQ(texte.size(), fall.boxen.size()) << texte.join(QStringLiteral(" | ")).toStdString();
        for (int i = 0; i < texte.size(); ++i)
            EXPECT_TRUE(texte[i].contains(fall.boxen[i])) << texte[i].toStdString();
        EXPECT_EQ(debiInhalt() != vorher, fall.neueDatei);
        EXPECT_FALSE(debiInhalt().isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("select EXPORTIERT from RECHKOPF where RECHNR = %1").arg(QLatin1String(fall.rechnung)))
                      .toString(),
                  fall.marke);
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    if (f)
        f->free();
}

// The list as the user reads and marks it: amounts with two decimals,
// marked invoices drawn in the highlight colour, and without marks the
// highlighted invoice is the one meant.
TEST_F(RechUebersicht, AmountsMarksAndTheHighlightedInvoice)
{
    exec(QStringLiteral("update RECHKOPF set DRUCKDATUM = DRUCKDATUM - 365 where RECHNR between 36100 and 36199"));
    exec(QStringLiteral("update RECHKOPF set NETTOSUMME = 1335.5 where RECHNR = 36002"));
    QPointer<TFRechUebersicht> f = letzteSechzigTage();
    mv::comp::TwowDBGrid* g = f->grd_Liste;
    ASSERT_EQ(g->Count(), 3);
    int zeile = -1;
    for (int i = 0; i < g->Count(); ++i)
        if (g->GetAsStringByIndex(i, QStringLiteral("RECHNR")) == QStringLiteral("36002"))
            zeile = i;
    ASSERT_GE(zeile, 0);
    mv::comp::TwowDBGridColumn* netto = g->Columns().ColumnByName(QStringLiteral("NETTOSUMME"));
    ASSERT_NE(netto, nullptr);
    EXPECT_EQ(netto->FormatValue(netto->FormatString(), g->GetAsStringByIndex(zeile, QStringLiteral("NETTOSUMME"))),
              QStringLiteral("1.335,50"));

    // "Alles auswählen": every row is drawn in the highlight colour
    const auto farbeIn = [g](int position) {
        const auto& order = g->Columns().DisplayOrder;
        const int spalte = int(std::find(order.begin(), order.end(), g->Columns().ColumnByName(QStringLiteral("NAME"))->Index())
                               - order.begin());
        const QRect r = g->GetCellRect(position, spalte);
        return g->grab().toImage().pixelColor(r.right() - 3, r.top() + 2);
    };
    g->SetIndex(0);
    const QColor hell = g->palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_NE(farbeIn(2), hell);
    f->btn_AllesAuswaehlen->click();
    for (int i = 1; i < g->Count(); ++i)
        EXPECT_EQ(farbeIn(i), hell) << "row " << i;
    f->btn_AuswahlAufheben->click();
    EXPECT_NE(farbeIn(2), hell);

    // nothing marked: the highlighted invoice
    g->SetIndex(zeile);
    EXPECT_EQ(f->Markierte(), QStringList{QStringLiteral("36002")});
    if (f)
        f->free();
}

// Warnings only: the problem window does not claim the export cannot be
// done while "Exportieren" does it; a blocking line keeps it off.
TEST_F(RechUebersicht, TheProblemWindowSaysWhatExportierenDoes)
{
    const struct {
        QStringList zeilen;
        bool exportieren;
    } faelle[] = {
        {{QStringLiteral("Rech.-Nr. 36002: fehlende Erlöskonto-Angabe")}, true},
        {{QStringLiteral("! Rech.-Nr. 36001: kein Bruttobetrag"), QStringLiteral("Rech.-Nr. 36002: fehlende Erlöskonto-Angabe")},
         false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.zeilen.join(QLatin1Char('|')).toStdString());
        auto* d = new TFRechnungFibuFehler(nullptr);
        d->_Set_Fehlertext(fall.zeilen);
        EXPECT_EQ(d->btnExportieren->isEnabled(), fall.exportieren);
        EXPECT_EQ(d->ip_Kopf->Caption().contains(QStringLiteral("kann nicht durchgeführt werden")), !fall.exportieren)
            << d->ip_Kopf->Caption().toStdString();
        d->free();
    }
}

} // namespace
