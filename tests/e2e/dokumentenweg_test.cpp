// Documents and mail in the installed program, as the demo user: every
// business form the menus open shows its record's archive documents in the
// side pager; an invoice printed and mailed (to a local SMTP peer) is filed
// twice, found in the invoice's pager by its number, checked out for
// writing, changed and given back as its next version; a case is taken over
// into each of the six kinds of new documents.
#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QTableWidget>
#include <QTreeWidget>

#include "communication/mail/daten/datapostausgang.h"
#include "communication/mail/fenster/fpostausgang.h"
#include "communication/mail/fenster/frechnung_emailversand.h"
#include "components/grid/dbgrid.h"
#include "core/forms/formdata.h"
#include "core/forms/satzfenster.h"
#include "core/launcher/formularregister.h"
#include "core/main/haupt.h"
#include "core/services/testing/smtppeer.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/indexdaten.h"
#include "documents/archive/fenster/fdokuarchiv.h"
#include "documents/archive/fenster/seitenleiste.h"
#include "documents/cases/fenster/fvorgangstamm.h"
#include "documents/cases/fenster/fvorganguebernahme.h"
#include "documents/filing/fenster/fdokumentenarchiv.h"
#include "documents/pdf/fpdfviewer.h"
#include "invoicing/rechnung/frechnung.h"
#include "orders/dialoge/auftragneu.h"
#include "platform/pdf/pdfviewer.h"
#include "platform/vcl/screen.h"
#include "platform/win/shell.h"
#include "purchasing/bestelluebersicht/bestellpicker.h"
#include "quotations/angebotart/fangebotauswahl.h"
#include "quotations/vkartikel/fvkartikel.h"
#include "quotations/vkartikel/vkdialoge.h"
#include "shipping/versandlager/fversandlager.h"
#include "quality/fenster/ferstmusterpruefbericht.h"
#include "quality/fenster/ferstmusteruebersicht.h"
#include "quality/fenster/fqsbericht.h"
#include "quality/fenster/fqsberichteuebersicht.h"
#include "quality/fenster/fqsliste.h"
#include "documents/archive/fenster/scanuebergabe.h"
#include "tests/e2e/geduld.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

// the desktop has no program for any file
class OhneDesktop : public mv::win::ShellLauncher {
public:
    // Both overrides report failure, so code that starts programs through this launcher takes its
    // "could not start" path and no outside viewer opens on the test machine. The tests install it
    // before starten() and take it out again at their end.
    bool openUrl(const QUrl&) override { return false; }
    bool startDetached(const QString&, const QStringList&, const QString&, qint64*) override { return false; }
};

// Shared helpers for the way of a document: ablegen() puts a file into the inbox and returns its
// archive number, archivdienst() moves the inbox into the archive, and seitenleiste() finds the
// pager where that number must then be selectable. A document handed over but not yet served by
// archivdienst() is still in the inbox.
class Dokumentenweg : public mv::e2e::Installation {
protected:
    // Reads the folder anew on each call, so a result is a snapshot: ablegen() compares two of
    // them to find its new file, and the print tests count the names in one.
    QStringList eingang() const
    {
        return QDir(m_ordner + QStringLiteral("/DMS/Eingang")).entryList(QDir::Files, QDir::Name);
    }
    // a small PDF handed to the archive's inbox for the group; its archive number
    int ablegen(const QString& name, int gruppe)
    {
        // The file is first written beside the inbox, under the installation's own folder; the
        // archive module does the hand-over from there. Truncate lets the same name be used twice
        // without leftovers of the earlier content.
        const QString datei = m_ordner + QLatin1Char('/') + name;
        QFile f(datei);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The PDF header followed by the name, so files with different names also differ in
        // content.
        f.write("%PDF-1.4 " + name.toUtf8());
        f.close();
        // Taken before the hand-over, because an older file with the same ending may already wait
        // in the inbox; only a name missing from this list can be the new one.
        const QStringList vorher = eingang();
        // The arguments differ between callers only in the path and the group, which decides in
        // whose pager the document appears later. A refused hand-over ends here with -1.
        if (!DM_DMS->_Dokument_Archivieren_Mit_Index(datei, QString(), 2, gruppe, -1, QString(), QString(), QString(),
                                                     QString(), false))
            return -1;
        for (const QString& e : eingang())
            if (!vorher.contains(e) && e.endsWith(name)) {
                // The archive number stands at the front of the inbox name: "{MV_57}TFKunden.pdf"
                // gives 57. A name without this prefix gives -1, like a file that did not arrive.
                const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\{MV_(\\d+)\\}")).match(e);
                return m.hasMatch() ? m.captured(1).toInt() : -1;
            }
        // The hand-over was accepted but no new file with this name is in the inbox. Callers check
        // for a number above 0, so this ends the test at the hand-over and not later at the pager.
        return -1;
    }
    // the archive service files what waits in the inbox
    void archivdienst()
    {
        // Runs the service as its own process on the same ini file as the program under test, so
        // both work on one database and one inbox. The helper returns void because ASSERT macros
        // may only stand in functions without a return value.
        QProcess dienst;
        dienst.start(QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-archivdienst"),
                     {QStringLiteral("--ini"), m_ini, QStringLiteral("--einmal")});
        // waitForFinished also returns false when the program could not be started, so a missing
        // service binary fails here and not at the exit code.
        ASSERT_TRUE(dienst.waitForFinished(60000));
        ASSERT_EQ(dienst.exitCode(), 0) << dienst.readAllStandardError().toStdString();
        // only hand-overs still being prepared (their marker beside them) wait in the inbox
        const QStringList rest = eingang();
        // For "{MV_57}Rechnung.pdf" the marker looked for is "{MV_57}Rechnung.prv_dms".
        // completeBaseName cuts off just the last suffix, so names with further dots still match
        // their marker, and a marker left in the list finds itself.
        for (const QString& d : rest)
            EXPECT_TRUE(rest.contains(QFileInfo(d).completeBaseName() + QStringLiteral(".prv_dms")))
                << rest.join(QLatin1Char(' ')).toStdString();
    }
    // the form's side pager once it follows the shown record's group
    Tqv_ExtendedSideBar* seitenleiste(mv::vcl::Form* f, int gruppe)
    {
        // The form's data object knows its pager directly; it is looked for among the direct
        // children only, so that the data object of an embedded form is not taken. Forms without
        // one, or without a pager set in it, fall back to the first pager found at any depth.
        auto* d = f->findChild<TqvFormData*>(QString(), Qt::FindDirectChildrenOnly);
        Tqv_ExtendedSideBar* leiste = d ? qobject_cast<Tqv_ExtendedSideBar*>(d->ESB_ExtendedSideBar.data()) : nullptr;
        if (!leiste)
            leiste = f->findChild<Tqv_ExtendedSideBar*>();
        // The pager follows the record through events, so the loop keeps processing them until the
        // group matches. After the deadline the pager is returned all the same, still on its old
        // group: callers that need the group must compare GruppenNr() themselves. Null means the
        // form has no pager.
        QDeadlineTimer frist(mv::e2e::kGeduldMs);
        while (leiste && leiste->GruppenNr() != gruppe && !frist.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return leiste;
    }
    // the main window's only modal dialog driver of a step
    static void warten(const std::function<bool()>& fertig)
    {
        QDeadlineTimer frist(30000);
        while (!fertig() && !frist.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
};

TEST_F(Dokumentenweg, JedesFormularZeigtDieDokumenteSeinesSatzesImSeitenblatt)
{
    starten();
    // ablegen() uses the archive module without a check of its own, so a missing module has to
    // stop the test here.
    ASSERT_NE(DM_DMS, nullptr);
    // One form of the walk: the menu path, the class of the window it opens, the key to load, the
    // query for the record's archive group and the way to load the record. Key and group are kept
    // as text and SQL because numeric and textual keys share the table; textual keys carry their
    // quotes in the query.
    struct Fall {
        QStringList menue;
        QString klasse;
        QString schluessel;
        QString gruppe;
        std::function<bool(mv::vcl::Form*, const QString&)> laden;
        // the record's key in the filing, when it is not the shown key
        QString ablage = {};
    };
    // For windows built on the common record window. A window of another class fails the cast and
    // counts as a failed load instead of crashing.
    const auto satz = [](mv::vcl::Form* f, const QString& s) {
        auto* sf = qobject_cast<TFSatzfenster*>(f);
        return sf && sf->Laden(s);
    };
    // Calls the loader by name through the meta object, so this test needs no header of the form.
    // invokeMethod answers whether a method with this name and signature was called, ok what the
    // method itself returned; both must be true. The routine is captured as a bare pointer, which
    // holds because the callers pass string literals.
    const auto aufrufen = [](const char* routine) {
        return [routine](mv::vcl::Form* f, const QString& s) {
            bool ok = false;
            return QMetaObject::invokeMethod(f, routine, Q_RETURN_ARG(bool, ok), Q_ARG(int, s.toInt())) && ok;
        };
    };
    // the personnel list shows the employee of the number typed into its filter
    const auto personal = [](mv::vcl::Form* f, const QString& s) {
        auto* nr = f->findChild<QLineEdit*>(QStringLiteral("edPersonalNr"));
        if (!nr)
            return false;
        // The result says only that the refresh could be called, not that an employee was found. A
        // wrong number shows later, when the pager does not reach the employee's group.
        nr->setText(s);
        return QMetaObject::invokeMethod(f, "Aktualisieren");
    };
    // Most keys are the smallest in their table, so the cases do not depend on fixed demo numbers.
    // The pre-calculation and the personnel case add a last query, because their filing is kept
    // under another column than the key the user sees.
    const QList<Fall> faelle = {
        {{QStringLiteral("Stammdaten"), QStringLiteral("Kunden / Interessenten")}, QStringLiteral("TFKunden"),
         QStringLiteral("10001"), QStringLiteral("select DMS_GRUPPE_NR from KUNDEN where KUNDENNR = '10001'"), satz},
        {{QStringLiteral("Stammdaten"), QStringLiteral("Lieferanten")}, QStringLiteral("TFLieferst"),
         wert(QStringLiteral("select min(LIEFNR) from LIEFERST")).toString(),
         QStringLiteral("select DMS_GRUPPE_NR from LIEFERST where LIEFNR = %1"), satz},
        {{QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")}, QStringLiteral("TFAuftrag"),
         QStringLiteral("26001"), QStringLiteral("select DMS_GRUPPE_NR from AUFSTAMM where AUFTRAGNR = %1"),
         aufrufen("_Auftrag_Laden")},
        {{QStringLiteral("Einkauf"), QStringLiteral("Bestellung / Anfrage")}, QStringLiteral("TFBestell"),
         wert(QStringLiteral("select min(BESTNR) from BESTKOPF")).toString(),
         QStringLiteral("select DMS_GRUPPE_NR from BESTKOPF where BESTNR = %1"), aufrufen("_Beleg_Laden")},
        {{QStringLiteral("Verkauf"), QStringLiteral("Lieferschein")}, QStringLiteral("TFLieferschein_Kunde"),
         wert(QStringLiteral("select min(LIEFSCHNR) from LIEFKOPF")).toString(),
         QStringLiteral("select DMS_GRUPPE_NR from LIEFKOPF where LIEFSCHNR = %1"), aufrufen("_Lieferschein_Laden")},
        {{QStringLiteral("Stammdaten"), QStringLiteral("Artikel")}, QStringLiteral("TFArtikel"),
         wert(QStringLiteral("select min(ARTIKELNR) from ARTIKEL")).toString(),
         QStringLiteral("select DMS_GRUPPE_NR from ARTIKEL where ARTIKELNR = '%1'"), satz},
        {{QStringLiteral("Stammdaten"), QStringLiteral("Material")}, QStringLiteral("TFMatstamm"),
         wert(QStringLiteral("select min(MATERIALNR) from MATSTAMM")).toString(),
         QStringLiteral("select DMS_GRUPPE_NR from MATSTAMM where MATERIALNR = %1"), satz},
        {{QStringLiteral("Verkauf"), QStringLiteral("Rechnung")}, QStringLiteral("TFRechnung"),
         // not the invoice the mailing test counts the documents of
         wert(QStringLiteral("select min(RECHNR) from RECHKOPF where DMS_GRUPPE_NR > 0 and RECHNR <> 36003")).toString(),
         QStringLiteral("select DMS_GRUPPE_NR from RECHKOPF where RECHNR = %1"), aufrufen("_Rechnung_Laden")},
        {{QStringLiteral("Kalkulation"), QStringLiteral("Angebot")}, QStringLiteral("TFAngebot"),
         wert(QStringLiteral("select min(ANGEBOTNR) from ANGEBOTSTAMM")).toString(),
         QStringLiteral("select DMS_GRUPPE_NR from ANGEBOTSTAMM where ANGEBOTNR = %1"), satz},
        {{QStringLiteral("Kalkulation"), QStringLiteral("Anfragen von Kunden")}, QStringLiteral("TFKundenAnfrage"),
         wert(QStringLiteral("select min(NUMMER) from KUNDANFRAGEKOPF")).toString(),
         QStringLiteral("select DMS_GRUPPE_NR from KUNDANFRAGEKOPF where NUMMER = %1"), satz},
        {{QStringLiteral("Kalkulation"), QStringLiteral("Vorkalkulation")}, QStringLiteral("TFVkArtikel"),
         wert(QStringLiteral("select min(ARTIKELNR) from VKARTIKEL")).toString(),
         QStringLiteral("select DMS_GRUPPE_NR from VKARTIKEL where ARTIKELNR = '%1'"),
         [](mv::vcl::Form* f, const QString& s) {
             // This window is loaded through its own routine with the article number, while its
             // filing goes by NUMMER; hence the additional query that follows.
             auto* vk = qobject_cast<TFVkArtikel*>(f);
             return vk && vk->_Artikelkopf_Anzeigen(s);
         },
         QStringLiteral("select NUMMER from VKARTIKEL where ARTIKELNR = '%1'")},
        {{QStringLiteral("Fertigung"), QStringLiteral("Fertigungsaufträge bearbeiten")}, QStringLiteral("TFLagerAuf"),
         wert(QStringLiteral("select min(AUFTRAGNR) from LAUFSTM")).toString(),
         QStringLiteral("select DMS_GRUPPE_NR from LAUFSTM where AUFTRAGNR = %1"), aufrufen("_Fertigungsauftrag_Oeffnen")},
        {{QStringLiteral("Stammdaten"), QStringLiteral("Personal"), QStringLiteral("Personal")},
         QStringLiteral("TFPersonal"), wert(QStringLiteral("select min(PERSNR) from PERSONAL where PERSNR > 0")).toString(),
         QStringLiteral("select DMS_GRUPPE_NR from PERSONAL where PERSNR = %1"), personal,
         QStringLiteral("select NR from PERSONAL where PERSNR = %1")},
        {{QStringLiteral("Stammdaten"), QStringLiteral("Kostenstellen")}, QStringLiteral("TFKostenst"),
         wert(QStringLiteral("select min(KOSTENSTNR) from KOSTENST where KOSTENSTNR > 0")).toString(),
         QStringLiteral("select DMS_GRUPPE_NR from KOSTENST where KOSTENSTNR = %1"), satz},
    };
    // one document filed into each record's group
    QMap<QString, int> dokumente;
    // The files for the whole table are handed over before a window opens, so a single run of the
    // archive service is enough and the documents are already filed when the pagers load.
    for (const Fall& fall : faelle) {
        // min() over an empty table is null and arrives as an empty string; without this check the
        // group query would run with no key in it.
        ASSERT_FALSE(fall.schluessel.isEmpty()) << fall.klasse.toStdString();
        // A null group reads as 0, so a demo record without an archive group stops here rather
        // than filing into group 0.
        const int gruppe = wert(fall.gruppe.arg(fall.schluessel)).toInt();
        ASSERT_GT(gruppe, 0) << fall.klasse.toStdString();
        // The class name makes the file name, such as "TFKunden.pdf", unique within the walk. The
        // number is kept under the same class name for the second loop, which has to find this
        // very document.
        dokumente[fall.klasse] = ablegen(fall.klasse + QStringLiteral(".pdf"), gruppe);
        ASSERT_GT(dokumente[fall.klasse], 0) << fall.klasse.toStdString() << " " << texte().toStdString();
    }
    archivdienst();

    // Second pass over the same table: open the form, load the record, then look for the document
    // filed above in the pager's archive tab and for the record's key in its filing tab.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.klasse.toStdString());
        menue(fall.menue);
        mv::vcl::Form* f = fenster(fall.klasse);
        ASSERT_NE(f, nullptr) << texte().toStdString();
        // the window settled first (its side pager told of no record yet):
        // the pager follows a record loaded at any time
        mv::e2e::haende::abwarten(f);
        ASSERT_TRUE(fall.laden(f, fall.schluessel)) << texte().toStdString();
        const int gruppe = wert(fall.gruppe.arg(fall.schluessel)).toInt();
        Tqv_ExtendedSideBar* leiste = seitenleiste(f, gruppe);
        ASSERT_NE(leiste, nullptr);
        // Needed although seitenleiste() was given the group: it also returns when its time has
        // run out, and the document check below would then fail for a less obvious reason.
        ASSERT_EQ(leiste->GruppenNr(), gruppe);
        // the archive tab and the filing tab
        ASSERT_EQ(leiste->pg_Seiten->count(), 2);
        EXPECT_EQ(leiste->pg_Seiten->tabText(0), QStringLiteral("DMS"));
        EXPECT_EQ(leiste->pg_Seiten->tabText(1), QStringLiteral("Doku-\nablage"));
        // The tab is clicked before its window is asked for, as a user would do it; the filing tab
        // is handled the same way further down.
        leiste->_Tab_Klick(0);
        TFDMS_DokuArchiv* dms = leiste->DMS_Fenster();
        ASSERT_NE(dms, nullptr);
        EXPECT_EQ(dms->GruppenNr(), gruppe);
        // Selecting by the archive number proves that the form's pager lists the document filed
        // for this record, not merely that it shows the right group number.
        EXPECT_TRUE(dms->_Dokument_Waehlen(dokumente[fall.klasse]));
        // the filing of the record, by its key
        leiste->_Tab_Klick(1);
        auto* ablage = qobject_cast<TFDokumentenArchiv*>(leiste->DokuAblage_Fenster());
        ASSERT_NE(ablage, nullptr);
        // For a personnel record the expected value is NR, read with the shown PERSNR; a case
        // without such a query expects the shown key itself.
        EXPECT_EQ(ablage->SatzID,
                  fall.ablage.isEmpty() ? fall.schluessel : wert(fall.ablage.arg(fall.schluessel)).toString());
        // The content of the filing is checked for the order alone, by a note that belongs to the
        // demo's order 26001. The iterator also visits nested nodes, so the folder in which the
        // note lies does not matter.
        if (fall.klasse == QLatin1String("TFAuftrag")) {
            auto* baum = qobject_cast<mv::vcl::Form*>(leiste->DokuAblage_Fenster())->findChild<QTreeWidget*>(
                QStringLiteral("tvDokumente"));
            ASSERT_NE(baum, nullptr);
            QStringList knoten;
            for (QTreeWidgetItemIterator it(baum); *it; ++it)
                knoten << (*it)->text(0);
            EXPECT_TRUE(knoten.contains(QStringLiteral("Telefonnotiz Liefertermin")))
                << knoten.join(QLatin1Char('|')).toStdString();
        }
        // Closes the round's windows, so that the next round starts from the menu with no form of
        // this one open.
        fensterSchliessen();
    }

    // the dispatch store's "Dokumente": the filing of the current pallet note
    menue({QStringLiteral("Lager"), QStringLiteral("Versandlager")});
    auto* lager = fenster<TFVersandLager>();
    ASSERT_NE(lager, nullptr) << texte().toStdString();
    // The button is a switch: this click shows the filing inside the window, the second one below
    // removes it, after which Dokumente() must be null again.
    lager->btn_Dokumente->click();
    auto* ablage = qobject_cast<TFDokumentenArchiv*>(lager->Dokumente());
    ASSERT_NE(ablage, nullptr) << texte().toStdString();
    EXPECT_EQ(ablage->FormularClassName, QStringLiteral("TFVersandLager"));
    // The expected key is the second column of the first pallet row; with no pallets in the list
    // the filing must carry an empty key.
    EXPECT_EQ(ablage->SatzID, lager->grd_Paletten->rowCount() > 0 ? lager->grd_Paletten->item(0, 1)->text() : QString());
    lager->btn_Dokumente->click();
    EXPECT_EQ(lager->Dokumente(), nullptr);
    fensterSchliessen();
    EXPECT_TRUE(texte().isEmpty()) << texte().toStdString();
}

TEST_F(Dokumentenweg, EineRechnungGedrucktGemailtAbgelegtBearbeitetUndEinVorgangInSechsBelegen)
{
    OhneDesktop desktop;
    // Set before the program starts. The launcher is a local object of this test and only its
    // address is handed over, so it has to be taken out before the function ends.
    mv::win::setShellLauncher(&desktop);
    SmtpPeerEinstellungen smtp;
    // The peer demands STARTTLS with its own test certificate, which the dispatch would not accept
    // by itself; it is added to the trusted ones below. The peer must exist before the account is
    // written, because the account row needs its port.
    smtp.starttls = true;
    SmtpPeer peer(smtp);
    starten();
    ASSERT_NE(DM_DMS, nullptr);
    // The form walk leaves this invoice out on purpose, so the group holds just what is printed
    // and mailed here and the count of one document further down can be exact.
    const int rechnungNr = 36003;
    const int gruppe = wert(QStringLiteral("select DMS_GRUPPE_NR from RECHKOPF where RECHNR = %1").arg(rechnungNr)).toInt();
    ASSERT_GT(gruppe, 0);
    // the invoice account on the local peer
    ausfuehren(QStringLiteral("insert into SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME, EMAIL_ADRESSE, EMAIL_SMTP, "
                              "EMAIL_SMTP_PORT, EMAIL_AUTHENTIFIZIERUNG) values (901, 'Rechnungen', "
                              "'rechnung@firma.de', 'localhost', %1, 'N')")
                   .arg(peer.port()));
    // Ties the document type to account 901 as its default; without this row the account above
    // would not be linked to invoices.
    ausfuehren(QStringLiteral("insert into SYSTEM_EMAIL_TYP (NUMMER, TYP, NUMMER_EMAIL, DEFAULT_BETREFF, DEFAULT_KONTO) "
                              "values (901, 'Rechnung', 901, 'Ihre Rechnung', 'J')"));
    // An installation that already has mail settings keeps them. Only otherwise is the filing
    // folder created and entered, so that no second settings row arises.
    if (wert(QStringLiteral("select count(*) from SYSTEM_EMAIL_EINSTELLUNGEN")).toInt() == 0) {
        QDir().mkpath(m_ordner + QStringLiteral("/Ablage"));
        ausfuehren(QStringLiteral("insert into SYSTEM_EMAIL_EINSTELLUNGEN (NUMMER, ZENTRALER_ABLAGEPFAD, VERSAND_ART) "
                                  "values (901, '%1/Ablage/', 'M')")
                       .arg(m_ordner));
    }
    // Printing is tested first with mail dispatch switched off. The flag and the address are set
    // afterwards, when the mailing begins.
    ausfuehren(QStringLiteral("update RECHKOPF set RECHNUNG_EMAIL = 'N' where RECHNR = %1").arg(rechnungNr));

    // --- printed with its archive copy ------------------------------------------------------
    menue({QStringLiteral("Verkauf"), QStringLiteral("Rechnung")});
    auto* rechnung = fenster<TFRechnung>();
    ASSERT_NE(rechnung, nullptr) << texte().toStdString();
    ASSERT_TRUE(rechnung->_Rechnung_Laden(rechnungNr)) << texte().toStdString();
    rechnung->btn_Drucken->click();
    // Counts the PDFs in the whole inbox, so it relies on nothing else having been handed over
    // before in this test. The service has not run yet, so the print must still lie there.
    ASSERT_EQ(eingang().filter(QStringLiteral(".pdf")).size(), 1) << eingang().join(QLatin1Char(' ')).toStdString();

    // --- mailed: the dispatch order sent from the outbox ---------------------------------------
    ausfuehren(QStringLiteral("update RECHKOPF set RECHNUNG_EMAIL = 'J', RECHNUNG_EMAIL_ADRESSE = 'kunde@example.com' "
                              "where RECHNR = %1")
                   .arg(rechnungNr));
    // The row was changed directly in the database; the window has to load the invoice again to
    // know the new flag and address.
    ASSERT_TRUE(rechnung->_Rechnung_Laden(rechnungNr));
    // Has to be set before _EMail_Versenden(), which opens the dispatch dialog modally; the
    // handler works the dialog from inside. A dialog of another kind is cancelled, so it cannot
    // hold up the test.
    m_dialog = [](mv::vcl::Form& d) {
        auto* m = qobject_cast<TFRechnung_EMailVersand*>(&d);
        if (!m) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        // The dialog makes its PDF from a timer, which fires only while events are processed; a
        // plain sleep would wait for nothing.
        QDeadlineTimer frist(30000);
        while (m->tmr_Pdf->isActive() && !frist.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // the document made now when the dialog's start did not make it
        if (!m->PdfErzeugt()) {
            m->btn_DokumentErzeugenClick();
            QDeadlineTimer zweite(30000);
            while (!m->PdfErzeugt() && !zweite.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        // Saves even if the PDF was not ready in time. A dispatch order that did not come about
        // then shows at the ticket check below.
        m->btn_Speichern->click();
    };
    rechnung->_EMail_Versenden();
    m_dialog = nullptr;
    // Saving writes the dispatch order into MAILVERSAND. Its number carries the same "{MV_" prefix
    // as the archive's file names; an empty answer means that no order was stored.
    const QString ticket =
        wert(QStringLiteral("select EMAIL_NUMMER from MAILVERSAND where BELEGNUMMER = %1").arg(rechnungNr)).toString();
    ASSERT_TRUE(ticket.startsWith(QStringLiteral("{MV_"))) << texte().toStdString();
    // Built through the form register under its class name instead of the menu, so that the
    // document type can be set before the window is shown.
    auto* aus = qobject_cast<TFPostausgang*>(Formularregister().erzeugen(QStringLiteral("TFPostausgang"), haupt()));
    ASSERT_NE(aus, nullptr);
    // the local peer's own certificate is trusted by the dispatch
    QList<T_dataPostausgang*> versand = aus->findChildren<T_dataPostausgang*>();
    // The window may send through a data module of its own or through the shared one, so both
    // receive the certificate.
    versand << _dataPostausgang();
    for (T_dataPostausgang* post : versand)
        post->Zertifikate = {testZertifikat().zertifikat};
    aus->setProperty("Belegart", T_dataPostausgang::Belegart_Rechnungen);
    aus->show();
    aus->btn_AllesAuswaehlen->click();
    aus->btn_EMailVersandStarten->click();
    // Read directly after the click without waiting, so the dispatch must be complete when the
    // click returns. Exactly one mail also proves that "select all" picked up no other order.
    ASSERT_EQ(peer.nachrichten().size(), 1) << texte().toStdString();
    EXPECT_TRUE(peer.nachrichten().first().contains("kunde@example.com"));
    aus->close();

    // --- filed: the print and the mailed copy are one document of the invoice's group, by its number ------
    archivdienst();
    TDMSZeilen dokumente;
    QString klassenNummern, klassenNamen;
    ASSERT_TRUE(DM_DMS->_Get_Dokumente_From_DMS_Gruppe(QString::number(gruppe), dokumente, klassenNummern,
                                                       klassenNamen, false));
    ASSERT_EQ(dokumente.size(), 1) << texte().toStdString();
    for (const TDMSZeile& d : dokumente) {
        // The reading fills this pointer and hands the object over to the caller, hence the delete
        // at the end of the round. A failed read counts as "not found" through wertOder(false).
        TDMSIndexDaten* index = nullptr;
        // read and found
        ASSERT_TRUE(DM_DMS->_Lese_DokumentenIndexierung(d.value(QStringLiteral("NUMMER")).toInt(), index).wertOder(false));
        ASSERT_NE(index, nullptr);
        EXPECT_GE(index->_IndexGruppe_Suchen(QStringLiteral("RECHNUNG_NUMMER"), QString::number(rechnungNr)), 0)
            << d.value(QStringLiteral("DOK_NAME")).toString().toStdString();
        // The number by which the archive recognises a second copy of the same document. It must
        // be the invoice number, or print and mail would be filed as two documents.
        EXPECT_EQ(index->Dokument_Nr_Duplikat_Check, QString::number(rechnungNr));
        delete index;
    }
    // (the mailed copy is its next version when it differs from the print)
    const int gedruckt = dokumente[0].value(QStringLiteral("NUMMER")).toInt();
    // The versions before the change. Their number is not fixed, as the mailed copy may or may not
    // have become one, so the later checks compare with this list instead of a constant.
    TDMSZeilen vorher;
    ASSERT_TRUE(DM_DMS->_Liste_Versionen_Lesen(gedruckt, vorher));

    // the customer's pager shows the customer's group
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Kunden / Interessenten")});
    auto* kunden = qobject_cast<TFSatzfenster*>(fenster(QStringLiteral("TFKunden")));
    ASSERT_NE(kunden, nullptr);
    ASSERT_TRUE(kunden->Laden(QStringLiteral("10001")));
    const int kundenGruppe = wert(QStringLiteral("select DMS_GRUPPE_NR from KUNDEN where KUNDENNR = '10001'")).toInt();
    Tqv_ExtendedSideBar* kundenLeiste = seitenleiste(kunden, kundenGruppe);
    ASSERT_NE(kundenLeiste, nullptr);
    EXPECT_EQ(kundenLeiste->GruppenNr(), kundenGruppe);
    // Closes the customer window alone: fensterSchliessen() would also close the invoice window,
    // which is still used below.
    kunden->close();

    // the invoice's pager, found by the invoice number, shows both
    ASSERT_TRUE(rechnung->_Rechnung_Laden(rechnungNr));
    Tqv_ExtendedSideBar* leiste = seitenleiste(rechnung, gruppe);
    ASSERT_NE(leiste, nullptr);
    leiste->_Tab_Klick(0);
    TFDMS_DokuArchiv* dms = leiste->DMS_Fenster();
    ASSERT_NE(dms, nullptr);
    for (const TDMSZeile& d : dokumente)
        EXPECT_TRUE(dms->_Dokument_Waehlen(d.value(QStringLiteral("NUMMER")).toInt()));

    // --- checked out for writing, changed, given back as the next version --------------------------
    ASSERT_TRUE(dms->_Dokument_Waehlen(gedruckt));
    // Confirms whatever dialog comes up while checking out and giving back. It stays in force for
    // both clicks and is removed after the second.
    m_dialog = [](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrOk); };
    dms->btn_Bearbeiten->click();
    ASSERT_EQ(dms->lv_CheckOut->topLevelItemCount(), 1) << texte().toStdString();
    // The seventh column holds the full path of the working copy, the file the user would edit.
    const QString kopie = dms->lv_CheckOut->topLevelItem(0)->text(6);
    {
        // The inner block closes the file before the document is given back. A handle still open
        // could make the program ask for the file to be closed, which the check after the click
        // rules out.
        QFile f(kopie);
        ASSERT_TRUE(f.open(QIODevice::Append)) << kopie.toStdString();
        // A line starting with % is a comment in PDF, so the content changes without touching the
        // objects. The same words are looked for at the end of the filed version.
        f.write("\n% geändert");
    }
    dms->lv_CheckOut->topLevelItem(0)->setSelected(true);
    dms->btn_Freigeben->click();
    m_dialog = nullptr;
    EXPECT_FALSE(texte().contains(QStringLiteral("schließen Sie bitte die Datei"))) << texte().toStdString();
    archivdienst();
    // given back: the check-out ends once the archive filed the new version
    const TErgebnis<> liste = DM_DMS->_CheckOut_Liste_Lesen();
    ASSERT_TRUE(liste) << liste.Meldung().toStdString();
    // The window's check-out list is refreshed after the list was read again, so the count below
    // reflects what the archive service has just filed.
    DM_DMS->_CheckOut_Listen_Aktualisieren();
    EXPECT_EQ(dms->lv_CheckOut->topLevelItemCount(), 0) << texte().toStdString();
    TDMSZeilen versionen;
    ASSERT_TRUE(DM_DMS->_Liste_Versionen_Lesen(gedruckt, versionen));
    ASSERT_EQ(versionen.size(), vorher.size() + 1) << texte().toStdString();
    // Finds the new version by comparing numbers, not by its place in the list. With 12 before and
    // 12 and 15 now, 12 is struck out by its match and 15 remains; 0 means that no new number
    // appeared.
    int zweiteFassung = 0;
    for (const TDMSZeile& v : versionen) {
        bool neu = true;
        for (const TDMSZeile& a : vorher)
            neu = neu && a.value(QStringLiteral("NUMMER")).toInt() != v.value(QStringLiteral("NUMMER")).toInt();
        if (neu)
            zweiteFassung = v.value(QStringLiteral("NUMMER")).toInt();
    }
    ASSERT_GT(zweiteFassung, 0);
    // A path that cannot be determined becomes an empty name, and opening it fails with the
    // message below instead of passing unnoticed.
    QFile neu(DM_DMS->_Get_DMS_Dokument_Pfad(zweiteFassung).wertOder(QString()));
    ASSERT_TRUE(neu.open(QIODevice::ReadOnly)) << neu.fileName().toStdString();
    EXPECT_TRUE(neu.readAll().endsWith("% geändert"));
    rechnung->close();

    // --- a case taken over into each kind of new document ----------------------------------------------
    ausfuehren(QStringLiteral("update VORGANG set KUNDENNR = '10001', LIEFERNR = (select min(LIEFNR) from LIEFERST) "
                              "where NUMMER = 1"));
    // This list and the next belong together by position: optionen[i] is the button to choose,
    // arten[i] the text then written into the case. A new kind must be entered at the same place
    // in both.
    const QStringList optionen = {QStringLiteral("rb_Anfrage"),     QStringLiteral("rb_Angebot"),
                                  QStringLiteral("rb_Schnellangebot"), QStringLiteral("rb_Auftrag"),
                                  QStringLiteral("rb_Vorkalkulation"), QStringLiteral("rb_Bestellung")};
    const QStringList arten = {QStringLiteral("Anfrage (Kunde)"),        QStringLiteral("Angebot (Kunde)"),
                               QStringLiteral("Schnellangebot (Kunde)"), QStringLiteral("Auftrag (Kunde)"),
                               QStringLiteral("Vorkalkulation"),         QStringLiteral("Bestellung / Anfrage (Lieferant)")};
    for (qsizetype i = 0; i < optionen.size(); ++i) {
        SCOPED_TRACE(optionen[i].toStdString());
        // Cleared in each round; otherwise the target left by the previous kind could be read as
        // the result of this one.
        ausfuehren(QStringLiteral("update VORGANG set ZIEL_BELEG_ART = null, ZIEL_BELEG_NR = null where NUMMER = 1"));
        menue({QStringLiteral("DMS"), QStringLiteral("Übersicht Vorgänge")});
        auto* vorgaenge = fenster<TFDMS_VorgangStamm>();
        ASSERT_NE(vorgaenge, nullptr) << texte().toStdString();
        ASSERT_TRUE(vorgaenge->qry_Liste->locate(QStringLiteral("NUMMER"), 1)) << texte().toStdString();
        // the take-over with the option; the new document's own questions get their first answer
        const QString option = optionen[i];
        // One handler serves the whole chain of dialogs of a take-over: first the choice of kind,
        // then the question of the new document, if it asks one. An unexpected dialog is
        // cancelled, and the missing target then fails the check. The option is captured by value.
        m_dialog = [option](mv::vcl::Form& d) {
            if (auto* u = qobject_cast<TFdms_Vorgang_Uebernahme*>(&d)) {
                u->findChild<QRadioButton*>(option)->setChecked(true);
                u->btn_Uebernehmen->click();
                return;
            }
            // the order's kind: a customer order; the purchase document's: a purchase order
            if (auto* a = qobject_cast<TFAuftragNeu*>(&d)) {
                a->Uebernehmen();
                return;
            }
            if (auto* b = qobject_cast<TFBestellNeu*>(&d)) {
                // button(2) looks the button up by its id in the group, not by its position.
                b->rgArt->button(2)->setChecked(true);
                b->btn_Uebernehmen->click();
                return;
            }
            // the quotation's kind as the take-over preset it
            if (auto* q = qobject_cast<TFAngebotAuswahl*>(&d)) {
                q->BtnOKClick();
                return;
            }
            // the pre-calculation article's proposed number
            if (auto* v = qobject_cast<TFArtikelNeu*>(&d)) {
                v->btn_Uebernehmen->click();
                return;
            }
            d.setModalResult(mv::vcl::mrCancel);
        };
        vorgaenge->btn_Uebernahme->click();
        m_dialog = nullptr;
        // In SQL, joining with a null gives null, so a case with no target or half a target
        // becomes an empty text and fails the first check. A good value looks like "Angebot
        // (Kunde)|1234".
        const QString ziel = wert(QStringLiteral("select coalesce(ZIEL_BELEG_ART || '|' || ZIEL_BELEG_NR, '') from "
                                                 "VORGANG where NUMMER = 1"))
                                 .toString();
        EXPECT_TRUE(ziel.startsWith(arten[i] + QLatin1Char('|'))) << ziel.toStdString() << " " << texte().toStdString();
        // The kind alone is not enough: -1 in place of a number means that no document number came
        // back with it.
        EXPECT_FALSE(ziel.endsWith(QStringLiteral("|-1"))) << ziel.toStdString();
        fensterSchliessen();
    }
    // The launcher ends with this function, so the program must not keep its address.
    mv::win::setShellLauncher(nullptr);
}

TEST_F(Dokumentenweg, AuftragsbestaetigungUndLieferscheinKommenInsArchivUndLesenZeigtSieImEigenenViewer)
{
    OhneDesktop desktop;
    mv::win::setShellLauncher(&desktop);
    starten();
    ASSERT_NE(DM_DMS, nullptr);
    const int auftragNr = 26001;
    const int lieferscheinNr = wert(QStringLiteral("select min(LIEFSCHNR) from LIEFKOPF")).toInt();
    ASSERT_GT(lieferscheinNr, 0);

    menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
    mv::vcl::Form* auftrag = fenster(QStringLiteral("TFAuftrag"));
    ASSERT_NE(auftrag, nullptr) << texte().toStdString();
    bool ok = false;
    // The return value tells whether the slot was found and called, ok whether the order was
    // loaded.
    ASSERT_TRUE(QMetaObject::invokeMethod(auftrag, "_Auftrag_Laden", Q_RETURN_ARG(bool, ok), Q_ARG(int, auftragNr)) && ok);
    auftrag->findChild<QPushButton*>(QStringLiteral("btn_print1"))->click();
    // The pattern asks for the archive number in front and the kind of document in the name, as in
    // "{MV_12}Auftragsbestaetigung_x.pdf". The service runs only after the second print, so the
    // inbox may hold both and the count must go by kind.
    EXPECT_EQ(eingang().filter(QRegularExpression(QStringLiteral("^\\{MV_\\d+\\}Auftragsbestaetigung_.*\\.pdf$")))
                  .size(),
              1)
        << eingang().join(QLatin1Char(' ')).toStdString() << " " << texte().toStdString();
    fensterSchliessen();

    menue({QStringLiteral("Verkauf"), QStringLiteral("Lieferschein")});
    mv::vcl::Form* lieferschein = fenster(QStringLiteral("TFLieferschein_Kunde"));
    ASSERT_NE(lieferschein, nullptr) << texte().toStdString();
    ASSERT_TRUE(QMetaObject::invokeMethod(lieferschein, "_Lieferschein_Laden", Q_RETURN_ARG(bool, ok),
                                          Q_ARG(int, lieferscheinNr))
                && ok);
    lieferschein->findChild<QPushButton*>(QStringLiteral("BtDrucken"))->click();
    EXPECT_EQ(eingang().filter(QRegularExpression(QStringLiteral("^\\{MV_\\d+\\}Lieferschein_.*\\.pdf$")))
                  .size(),
              1)
        << eingang().join(QLatin1Char(' ')).toStdString() << " " << texte().toStdString();
    archivdienst();

    // filed into the delivery note's group; "Lesen" shows it in the program's own viewer
    const int gruppe =
        wert(QStringLiteral("select DMS_GRUPPE_NR from LIEFKOPF where LIEFSCHNR = %1").arg(lieferscheinNr)).toInt();
    Tqv_ExtendedSideBar* leiste = seitenleiste(lieferschein, gruppe);
    ASSERT_NE(leiste, nullptr);
    leiste->_Tab_Klick(0);
    TFDMS_DokuArchiv* dms = leiste->DMS_Fenster();
    ASSERT_NE(dms, nullptr);
    TDMSZeilen dokumente;
    QString klassenNummern, klassenNamen;
    ASSERT_TRUE(DM_DMS->_Get_Dokumente_From_DMS_Gruppe(QString::number(gruppe), dokumente, klassenNummern,
                                                       klassenNamen, false));
    // beside what the walk filed there: the printed note under its class
    int gedruckt = 0;
    // The group may hold other documents of this note, so the print is picked by the start of its
    // name; if several match, the last one in the list counts.
    for (const TDMSZeile& d : dokumente)
        if (d.value(QStringLiteral("DOK_NAME")).toString().startsWith(QStringLiteral("Lieferschein_")))
            gedruckt = d.value(QStringLiteral("NUMMER")).toInt();
    ASSERT_GT(gedruckt, 0) << texte().toStdString();
    EXPECT_TRUE(klassenNamen.contains(QStringLiteral("Lieferschein"))) << klassenNamen.toStdString();
    ASSERT_TRUE(dms->_Dokument_Waehlen(gedruckt));
    dms->btn_Lesen->click();
    // The viewer is looked for among the application's widgets because the button click does not
    // return it. Hidden instances are skipped, so a viewer that was created but not shown does not
    // pass.
    TFPDF_Viewer* viewer = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* v = qobject_cast<TFPDF_Viewer*>(w); v && v->isVisible())
            viewer = v;
    ASSERT_NE(viewer, nullptr) << texte().toStdString();
    // The note's number in the text of the first page proves that the viewer opened this print and
    // not just some document.
    EXPECT_TRUE(viewer->Control->pageText(0).contains(QString::number(lieferscheinNr)));
    // the print's own notes only: no shell error, nothing about the archive
    EXPECT_FALSE(texte().contains(QStringLiteral("SE_ERR"))) << texte().toStdString();
    EXPECT_FALSE(texte().contains(QStringLiteral("DMS"))) << texte().toStdString();
    mv::win::setShellLauncher(nullptr);
}

// The quality report and the first article report show their archive
// documents in the side pager; the quality report hands its index data to
// the scan companion through the pager's scan button, the first article
// report (which has no scan index data) shows no scan button but its filing.
TEST_F(Dokumentenweg, QsBerichtUndErstmusterberichtZeigenIhrArchivUndDenScan)
{
    starten();
    ASSERT_NE(DM_DMS, nullptr);
    // Gives both records a fresh archive group from the database's generator. Each update draws
    // its own number, so the two reports do not share a group and their documents stay apart.
    for (const char* tabelle : {"QS_MELDUNG", "ERSTMUSTERPRUEFBERICHT_KOPF"})
        ausfuehren(QStringLiteral("update %1 set DMS_GRUPPE_NR = gen_id(GEN_DMS_GRUPPEN_NR, 1) where NUMMER = 1")
                       .arg(QLatin1String(tabelle)));
    const int qsGruppe = wert(QStringLiteral("select DMS_GRUPPE_NR from QS_MELDUNG where NUMMER = 1")).toInt();
    const int empbGruppe =
        wert(QStringLiteral("select DMS_GRUPPE_NR from ERSTMUSTERPRUEFBERICHT_KOPF where NUMMER = 1")).toInt();
    ASSERT_GT(qsGruppe, 0);
    const int qsDok = ablegen(QStringLiteral("QS.pdf"), qsGruppe);
    const int empbDok = ablegen(QStringLiteral("EMPB.pdf"), empbGruppe);
    ASSERT_GT(qsDok, 0);
    ASSERT_GT(empbDok, 0);
    archivdienst();

    // --- the quality report, opened from the overview ---------------------------------------
    menue({QStringLiteral("Stammdaten"), QStringLiteral("QS-Berichte Übersicht")});
    auto* uebersicht = fenster<TFQSBerichteUebersicht>();
    ASSERT_NE(uebersicht, nullptr);
    ASSERT_NE(uebersicht->QS_Liste, nullptr);
    ASSERT_TRUE(uebersicht->QS_Liste->Auswaehlen(1));
    uebersicht->QS_Liste->Bearbeiten();
    // Lets the pending events run before the report window is looked for.
    mv::vcl::processMessages();
    auto* bericht = fenster<TFQS_Bericht>();
    ASSERT_NE(bericht, nullptr) << texte().toStdString();
    Tqv_ExtendedSideBar* leiste = seitenleiste(bericht, qsGruppe);
    ASSERT_NE(leiste, nullptr);
    ASSERT_EQ(leiste->GruppenNr(), qsGruppe);
    // the archive only: the quality report keeps no filing
    ASSERT_EQ(leiste->pg_Seiten->count(), 1);
    leiste->_Tab_Klick(0);
    TFDMS_DokuArchiv* dms = leiste->DMS_Fenster();
    ASSERT_NE(dms, nullptr);
    EXPECT_TRUE(dms->_Dokument_Waehlen(qsDok));
    // isHidden() tells whether the button itself was switched off, whatever its parents show. That
    // makes it usable here and for the opposite check on the first article report.
    ASSERT_FALSE(dms->btn_ScanIndexdaten->isHidden());
    dms->btn_ScanIndexdaten->click();
    mv::vcl::processMessages();
    TFDokIndex_ScanSnap* scan = TFDokIndex_ScanSnap::Offen();
    ASSERT_NE(scan, nullptr) << texte().toStdString();
    EXPECT_EQ(scan->GruppenNr, qsGruppe);
    // The same report number appears in two forms: with an underscore as the document number, with
    // a space as the text of the group.
    EXPECT_EQ(scan->BelegNr, QStringLiteral("QS-Bericht_K-2026-001"));
    EXPECT_EQ(scan->GruppenText, QStringLiteral("QS-Bericht K-2026-001"));
    QMap<QString, QString> werte;
    // A line carries names and words as two parallel lists; the loop stops at the shorter one.
    // Flattened into a map, the check no longer depends on how the pairs are spread over the
    // lines; if a name comes twice, the later word stays.
    for (const TScanIndexZeile& z : scan->Zeilen())
        for (qsizetype i = 0; i < z.BEZEICHNER.size() && i < z.WORT.size(); ++i)
            werte.insert(z.BEZEICHNER[i], z.WORT[i]);
    // A name missing from the hand-over reads as an empty word and fails under its own name.
    // Inside this loop wert is the expected word, not the fixture's query function.
    for (const auto& [name, wert] : {std::pair{"QS-BERICHT_NUMMER", "K-2026-001"}, std::pair{"KUNDE_NUMMER", "10003"},
                                     std::pair{"ARTIKEL_NUMMER", "WINKEL-40"}, std::pair{"AUFTRAG_NUMMER", "26003"},
                                     std::pair{"TEILE_NUMMER", "WINKEL-40"}})
        EXPECT_EQ(werte.value(QLatin1String(name)), QLatin1String(wert)) << name;
    fensterSchliessen();

    // --- the first article report, opened from its overview ------------------------------------
    menue({QStringLiteral("Fertigung"), QStringLiteral("Erstmusterprüfberichte (Übersicht)")});
    auto* empbListe = fenster<TFErstmusterpruefberichtUebersicht>();
    ASSERT_NE(empbListe, nullptr) << texte().toStdString();
    ASSERT_TRUE(empbListe->_Erstmusterpruefbericht_Oeffnen(1)) << texte().toStdString();
    mv::vcl::processMessages();
    auto* empb = fenster<TFErstmusterpruefbericht>();
    ASSERT_NE(empb, nullptr);
    // The variable is used again for the new window; the pager of the quality report belonged to a
    // window that has been closed.
    leiste = seitenleiste(empb, empbGruppe);
    ASSERT_NE(leiste, nullptr);
    ASSERT_EQ(leiste->GruppenNr(), empbGruppe);
    ASSERT_EQ(leiste->pg_Seiten->count(), 2);
    leiste->_Tab_Klick(0);
    dms = leiste->DMS_Fenster();
    ASSERT_NE(dms, nullptr);
    EXPECT_TRUE(dms->_Dokument_Waehlen(empbDok));
    EXPECT_TRUE(dms->btn_ScanIndexdaten->isHidden());
    leiste->_Tab_Klick(1);
    auto* ablage = qobject_cast<TFDokumentenArchiv*>(leiste->DokuAblage_Fenster());
    ASSERT_NE(ablage, nullptr);
    // The filing key of the first article report is its NUMMER as text, the record opened above.
    EXPECT_EQ(ablage->SatzID, QStringLiteral("1"));
    fensterSchliessen();
    EXPECT_TRUE(texte().isEmpty()) << texte().toStdString();
}

} // namespace
