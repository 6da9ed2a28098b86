// Telephony against a real database: cleaning and converting numbers, the
// phone directory the partner triggers keep, a caller line on the socket
// looked up and shown, and a call handed to the softphone.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>


#include "communication/telephony/daten/dmtapi.h"
#include "communication/telephony/fenster/anrufeingang.h"
#include "communication/telephony/fenster/ftelefonie_in_info.h"
#include "communication/telephony/fenster/ftelefonie_out.h"
#include "communication/telephony/fenster/telefonwahl.h"
#include "core/data/testing/stammdatentest.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/telefonie.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/win/shell.h"

void Schnittstellen_Telefonie_Registrieren(TFormularRegister& r);
void Formulare_Telefonie_Registrieren(TFormularRegister& r);

using namespace mv::testing;

namespace {

class TTelefonShell : public mv::win::ShellLauncher {
public:
    TTelefonShell() { mv::win::setShellLauncher(this); }
    ~TTelefonShell() override { mv::win::setShellLauncher(nullptr); }
    bool openUrl(const QUrl& url) override
    {
        urls << url.toString();
        return true;
    }
    bool startDetached(const QString&, const QStringList&, const QString&, qint64*) override { return false; }
    QStringList urls;
};

class Telefonie : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_altesIni = Ini_Datei;
        Ini_Datei = m_ordner.path() + QStringLiteral("/Haupt.ini");
        QFile ini(Ini_Datei);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        m_socket = QStringLiteral("mv-telefonie-test-%1").arg(QCoreApplication::applicationPid());
        ini.write(QStringLiteral("[TAPI_EINSTELLUNGEN]\r\nDefaultDevice= softphone (TEL:) \r\nAnruferSocket=%1\r\n")
                      .arg(m_socket)
                      .toUtf8());
        ini.close();
        // the program's wiring: the module is made with its window side
        Formulare_Telefonie_Registrieren(Formularregister());
        mv::vcl::setMessageAnswerer([this](const mv::vcl::MessageRecord& m) {
            meldungen << m.text;
            return mv::vcl::mrYes;
        });
    }
    void TearDown() override
    {
        mv::vcl::setMessageAnswerer(nullptr);
        mv::vcl::Form::setModalDriver(nullptr);
        Formularregister().entfernen(QStringLiteral("TFTelefonie_In_Info"));
        Formularregister().entfernen(QStringLiteral("TFTelefonie_Out"));
        // the register made the module without an owner: deleting it closes
        // its caller line, which removes the socket file it listened on
        delete modul();
        Formularregister().modulEntfernen(QStringLiteral("TDM_TAPI"));
        Ini_Datei = m_altesIni;
        StammdatenTest::TearDown();
    }
    TDM_TAPI* modul() { return qobject_cast<TDM_TAPI*>(_Bereichsmodul(QStringLiteral("TDM_TAPI"))); }
    QString international(const char* nummer)
    {
        return scalar(QStringLiteral("select CTELEFONNUMMER_INT from FORMAT_TELEFONNUMMER_INT('%1')")
                          .arg(QLatin1String(nummer)))
            .toString();
    }

    QTemporaryDir m_ordner;
    QString m_altesIni;
    QString m_socket;
    QStringList meldungen;
};

} // namespace

TEST(TelefonieNummern, DialNumbersKeepDigitsAndAPlusBecomesDoubleZero)
{
    const struct {
        const char* eingabe;
        const char* erwartet;
    } faelle[] = {{"+49 (711) 123-45", "004971112345"}, {"0711 / 123 45", "071112345"},
                  {"Zentrale", "Zentrale"},             {"", ""},
                  {"Tel. 0711-1", "07111"}};
    for (const auto& f : faelle)
        EXPECT_EQ(TDM_TAPI::_Rufnummer_Bereinigen(QString::fromUtf8(f.eingabe)), QString::fromUtf8(f.erwartet))
            << f.eingabe;
    EXPECT_EQ(TDM_TAPI::_Firmenzeile(QStringLiteral(" Alpha GmbH "), QString(), QStringLiteral("70173"),
                                     QStringLiteral("Stuttgart")),
              QStringLiteral("Alpha GmbH, 70173 Stuttgart"));
    EXPECT_EQ(TDM_TAPI::_Firmenzeile(QString(), QStringLiteral("Werk 2"), QString(), QString()), QStringLiteral("Werk 2"));
}

TEST_F(Telefonie, TheDatabaseWritesNumbersInInternationalFormAndKeepsTheDirectory)
{
    const struct {
        const char* eingabe;
        const char* erwartet;
    } faelle[] = {{"0711 12345", "004971112345"}, {"+49 (711) 123-45", "004971112345"},
                  {"0043 1 234", "00431234"},     {"12345", "12345"},
                  {"keine", ""}};
    for (const auto& f : faelle)
        EXPECT_EQ(international(f.eingabe), QString::fromUtf8(f.erwartet)) << f.eingabe;
    // another country's installation dials its own code
    exec(QStringLiteral("update SYSTEM set DEFLAND = 'A'"));
    EXPECT_EQ(international("01 234"), QStringLiteral("00431234"));
    exec(QStringLiteral("update SYSTEM set DEFLAND = 'D'"));

    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, TELEFON) values ('90001', 'Alpha', '0711 12345')"));
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, TELEFON, MOBILTELEFON) values "
                        "(9001, '90001', 'Maier', '0711 999', '0171 5')"));
    const QString eintraege = QStringLiteral("select list(DB_BEREICH || ':' || DB_BEREICH_SATZ_NR || ':' || "
                                             "RUFNUMMER_INTERNATIONAL, ' ') from (select * from TELEFONVERZEICHNIS "
                                             "order by DB_BEREICH, FELD)");
    EXPECT_EQ(scalar(eintraege).toString(),
              QStringLiteral("KA:9001:00491715 KA:9001:0049711999 KS:90001:004971112345"));
    exec(QStringLiteral("update KUNDEN set TELEFON = '' where KUNDENNR = '90001'"));
    exec(QStringLiteral("update ANSPRECH set MOBILTELEFON = '+49 171 6' where NR = 9001"));
    EXPECT_EQ(scalar(eintraege).toString(), QStringLiteral("KA:9001:00491716 KA:9001:0049711999"));
    exec(QStringLiteral("delete from ANSPRECH where NR = 9001"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TELEFONVERZEICHNIS")), 0);
}

TEST_F(Telefonie, ACallerLineOnTheSocketShowsTheCustomerWithItsContacts)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, BEZEICHNUNG, STRASSE, PLZ_ORT, TELEFON) values "
                        "('90001', 'Alpha GmbH', 'Blechbearbeitung', 'Hauptstr. 1', '70173 Stuttgart', '0711 12345')"));
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, FUNKTION, TELEFON) values "
                        "(9001, '90001', 'Maier', 'Einkauf', '+49 711 12345')"));
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, TELEFON) values (9002, '90001', 'Roth', '0711/123-45')"));
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, NAME, TELEFON) values (60001, 'Beta KG', '030 777')"));
    TDM_TAPI* m = modul();
    ASSERT_NE(m, nullptr);
    ASSERT_FALSE(m->Anrufer_Socket().isEmpty());
    QLocalSocket s;
    s.connectToServer(m_socket);
    ASSERT_TRUE(s.waitForConnected(30000));
    s.write("0711 12345\n");
    s.flush();
    QElapsedTimer t;
    t.start();
    while (m->Anrufe().isEmpty() && t.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(m->Anrufe().size(), 1);
    auto* f = qobject_cast<TFTelefonie_In_Info*>(Formularregister().letzteInstanz(QStringLiteral("TFTelefonie_In_Info")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->grdAnrufe->topLevelItem(0)->text(1), QStringLiteral("0711 12345"));
    EXPECT_EQ(f->mmKundeFirma->toPlainText(),
              QStringLiteral("Alpha GmbH\nBlechbearbeitung\n0711 12345\n70173 Stuttgart\nHauptstr. 1"));
    EXPECT_EQ(f->mmKundeKontakt->toPlainText(), QStringLiteral("Maier, Einkauf\nRoth"));
    EXPECT_EQ(m->Anrufe().first().Kunden_Nummer, QStringLiteral("90001"));
    EXPECT_EQ(f->pcKontaktdaten->currentWidget(), f->tsKunde);
    EXPECT_TRUE(f->pcKontaktdaten->isTabVisible(0));
    EXPECT_FALSE(f->pcKontaktdaten->isTabVisible(1));

    // a supplier's own number: only "Lieferant"; an unknown caller: neither
    m->_Anruf_Eingang(QStringLiteral("+49 30 777"));
    EXPECT_EQ(f->mmLieferantFirma->toPlainText(), QStringLiteral("Beta KG\n030 777"));
    EXPECT_EQ(f->pcKontaktdaten->currentWidget(), f->tsLieferant);
    EXPECT_FALSE(f->pcKontaktdaten->isTabVisible(0));
    m->_Anruf_Eingang(QStringLiteral("0800 1"));
    EXPECT_FALSE(f->pcKontaktdaten->isTabVisible(0) || f->pcKontaktdaten->isTabVisible(1));
    ASSERT_EQ(f->grdAnrufe->topLevelItemCount(), 3);
    // no quotation for the customer: its message, nothing opened
    f->grdAnrufe->setCurrentItem(f->grdAnrufe->topLevelItem(2));
    f->btnAngebot->click();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Es liegt kein Angebot vor.")});
    // removing every call hides the pager
    while (f->grdAnrufe->topLevelItemCount() > 0) {
        f->grdAnrufe->setCurrentItem(f->grdAnrufe->topLevelItem(0));
        f->EntfernenClick();
    }
    EXPECT_TRUE(f->pcKontaktdaten->isHidden());
    EXPECT_TRUE(m->Anrufe().isEmpty());
    // closed: freed 300 ms later by the window side
    QPointer<TFTelefonie_In_Info> weg(f);
    f->btnSchliessen->click();
    t.restart();
    while (weg && t.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(weg.isNull());
}

// A database error while a caller is looked up: the call is still listed
// with what was found and the lookup answers the error; for an incoming
// call the call window shows it in the program's problem report under the
// lookup's name, with its message and the database's text, once.
TEST_F(Telefonie, AnErrorLookingUpACallerIsReportedAndTheCallListedWithWhatWasFound)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, TELEFON) values ('90001', 'Alpha GmbH', '0711 12345')"));
    // a column of the suppliers' contact persons gone: their lookup fails
    exec(QStringLiteral("alter table ANSPRECH_LIEF drop FUNKTION"));
    TDM_TAPI* m = modul();
    ASSERT_NE(m, nullptr);
    // the lookup answers; it tells nobody
    const TErgebnis<> r = m->_Anrufer_Ermitteln(QStringLiteral("0711 12345"));
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Lesen der Lieferanten-Kontaktdaten."));
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("FUNKTION"))) << r.Detail().toStdString();
    ASSERT_EQ(m->Anrufe().size(), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();

    m->_Anruf_Eingang(QStringLiteral("0711 12345"));
    ASSERT_EQ(m->Anrufe().size(), 2);
    EXPECT_EQ(m->Anrufe().first().Kunden_Nummer, QStringLiteral("90001"));
    EXPECT_TRUE(m->Anrufe().first().Lieferant_Firmendaten.isEmpty());
    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TDM_TAPI._Anrufer_Ermitteln"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Problem beim Lesen der Lieferanten-Kontaktdaten.")))
        << berichte().first().fehler.toStdString();
    EXPECT_TRUE(berichte().first().fehlertext.contains(QStringLiteral("FUNKTION")))
        << berichte().first().fehlertext.toStdString();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('|')).toStdString();
    // the window took the answer: nothing is left to show again
    EXPECT_TRUE(m->_Offene_Suche_Nehmen().ok());
}

// The module shows nothing: it tells that a call came in, and the window
// side the program makes it with opens the one call window, shows the open
// one again, and replaces a window that closed and waits to be freed.
TEST_F(Telefonie, ACallOpensOneCallWindowThroughTheWindowSideAndAClosedOneIsReplaced)
{
    // a module made without the window side: told, looked up, no window
    {
        TDM_TAPI allein;
        int gemeldet = 0;
        QObject::connect(&allein, &TDM_TAPI::anrufEingegangen, [&] { ++gemeldet; });
        allein._Anruf_Eingang(QStringLiteral("0711 1"));
        EXPECT_EQ(gemeldet, 1);
        EXPECT_EQ(allein.Anrufe().size(), 1);
        EXPECT_EQ(Formularregister().letzteInstanz(QStringLiteral("TFTelefonie_In_Info")), nullptr);
    }
    TDM_TAPI* m = modul();
    ASSERT_NE(m, nullptr);
    TAnrufEingang* eingang = _Anruf_Eingang_Von(*m);
    ASSERT_NE(eingang, nullptr);
    EXPECT_EQ(eingang->Fenster(), nullptr);
    const auto fenster = [] {
        return qobject_cast<TFTelefonie_In_Info*>(Formularregister().letzteInstanz(QStringLiteral("TFTelefonie_In_Info")));
    };

    m->_Anruf_Eingang(QStringLiteral("0711 1"));
    QPointer<TFTelefonie_In_Info> erstes(fenster());
    ASSERT_NE(erstes, nullptr);
    EXPECT_EQ(eingang->Fenster(), erstes.data());
    EXPECT_TRUE(erstes->isVisible());
    // hidden by hand: the next call shows the same window again
    erstes->hide();
    m->_Anruf_Eingang(QStringLiteral("0711 2"));
    EXPECT_EQ(fenster(), erstes.data());
    EXPECT_TRUE(erstes->isVisible());
    EXPECT_EQ(erstes->grdAnrufe->topLevelItemCount(), 2);

    // closed, and a call before it is freed: freed at once, a new window
    erstes->btnSchliessen->click();
    ASSERT_FALSE(erstes.isNull());
    EXPECT_FALSE(erstes->isVisible());
    m->_Anruf_Eingang(QStringLiteral("0711 3"));
    EXPECT_TRUE(erstes.isNull());
    QPointer<TFTelefonie_In_Info> zweites(fenster());
    ASSERT_NE(zweites, nullptr);
    EXPECT_EQ(eingang->Fenster(), zweites.data());
    EXPECT_TRUE(zweites->isVisible());
    EXPECT_EQ(zweites->grdAnrufe->topLevelItemCount(), 3);
    // the stopped timer does not free the new window
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 600)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(zweites.isNull());
    EXPECT_TRUE(zweites->isVisible());
    // the new window still takes the module's changes
    zweites->grdAnrufe->setCurrentItem(zweites->grdAnrufe->topLevelItem(0));
    zweites->EntfernenClick();
    EXPECT_EQ(zweites->grdAnrufe->topLevelItemCount(), 2);
    delete zweites.data();
}

TEST_F(Telefonie, DiallingHandsTheInternationalNumberToTheSoftphoneAndRemembersItOnce)
{
    TTelefonShell shell;
    int gezeigt = 0;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* f = qobject_cast<TFTelefonie_Out*>(&d);
        ASSERT_NE(f, nullptr);
        ++gezeigt;
        // the default device is found in other case and with blanks
        EXPECT_EQ(f->cbVerbindungsart->currentIndex(), 1);
        EXPECT_EQ(f->lblTelefonnummer->text(), QStringLiteral("(+49 (711) 123-45)"));
        EXPECT_EQ(f->lblFirma->text(), QStringLiteral("Alpha GmbH, 70173 Stuttgart"));
        EXPECT_EQ(f->lblAnsprechpartner->text(), QStringLiteral("<keine Angabe>"));
        EXPECT_EQ(f->edNummer->text(), QStringLiteral("004971112345"));
        f->btnWaehlen->click();
        EXPECT_EQ(f->edNummer->text(), QStringLiteral("004971112345"));
        // no device: the dialling error, nothing handed over
        f->cbVerbindungsart->setCurrentIndex(0);
        f->GeraetWaehlen();
        f->btnWaehlen->click();
        f->edNummer->clear();
        f->btnWaehlen->click();
    });
    TDM_TAPI* m = modul();
    ASSERT_NE(m, nullptr);
    _Telefonnummer_Waehlen(*m, QStringLiteral("+49 (711) 123-45\r\n"), QString(), QStringLiteral("Alpha GmbH"), QString(),
                              QStringLiteral("70173"), QStringLiteral("Stuttgart"));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(shell.urls, QStringList{QStringLiteral("tel:004971112345")});
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Es ist ein Fehler beim Wählen der Rufnummer \"004971112345\" "
                                                       "aufgetreten:\r\n")));
    EXPECT_EQ(meldungen[1], QStringLiteral("Bitte geben Sie zunächst eine gültige Telefonnummer ein."));
    // the same number again: one recent row with the newer time
    mv::vcl::Form::setModalDriver([](mv::vcl::Form&) {});
    _Telefonnummer_Waehlen(*m, QStringLiteral("0049 711 12345"), QStringLiteral("Maier"), QString());
    _Telefonnummer_Waehlen(*m, QStringLiteral("0711 1"), QString(), QString());
    const QList<TLetzteNummer> l = m->_Letzte_Nummern_Fuellen();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].Rufnummer, QStringLiteral("07111"));
    EXPECT_EQ(l[1].Rufnummer, QStringLiteral("004971112345"));
    EXPECT_EQ(l[1].Telefonnummer, QStringLiteral("+49 (711) 123-45"));
}

// The call window's buttons open the caller's latest document of the kind
// and his record, each with its number as the key of the window.
TEST_F(Telefonie, TheCallWindowOpensTheCallersLatestDocumentAndRecords)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, TELEFON) values ('90001', 'Alpha GmbH', '0711 12345')"));
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, NAME, TELEFON) values (60001, 'Beta KG', '0711 12345')"));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM) values (41, '90001')"));
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM) values (42, '90001')"));
    // stand-ins for the other areas' windows: what was opened with which key
    QStringList geoeffnet;
    QList<QPointer<mv::vcl::Form>> fenster;
    const QStringList klassen{QStringLiteral("TFAuftrag"), QStringLiteral("TFKunden"), QStringLiteral("TFLieferst")};
    for (const QString& k : klassen)
        Formularregister().registrieren(k, [&, k](QWidget* owner) -> mv::vcl::Form* {
            geoeffnet << k + QLatin1Char(':') + _Formularschluessel_Beim_Erzeugen().Schluessel;
            fenster << mv::vcl::createForm<mv::vcl::Form>(owner);
            return fenster.last();
        });
    const auto aufraeumen = qScopeGuard([&] {
        for (const QString& k : klassen)
            Formularregister().entfernen(k);
        for (const auto& f : fenster)
            delete f.data();
    });
    TDM_TAPI* m = modul();
    ASSERT_NE(m, nullptr);
    m->_Anruf_Eingang(QStringLiteral("0711 12345"));
    auto* f = qobject_cast<TFTelefonie_In_Info*>(Formularregister().letzteInstanz(QStringLiteral("TFTelefonie_In_Info")));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->grdAnrufe->topLevelItemCount(), 1);
    f->grdAnrufe->setCurrentItem(f->grdAnrufe->topLevelItem(0));
    const struct {
        QPushButton* knopf;
        QString geoeffnet; // empty: nothing
    } faelle[] = {
        {f->btnAuftrag, QStringLiteral("TFAuftrag:42")},
        {f->btnKundenstamm, QStringLiteral("TFKunden:90001")},
        {f->btnLieferantenstamm, QStringLiteral("TFLieferst:60001")},
        // no invoice: its text, nothing opened
        {f->btnRechnung, QString()},
    };
    for (const auto& fall : faelle) {
        geoeffnet.clear();
        meldungen.clear();
        fall.knopf->click();
        EXPECT_EQ(geoeffnet, fall.geoeffnet.isEmpty() ? QStringList() : QStringList{fall.geoeffnet})
            << fall.knopf->objectName().toStdString();
        EXPECT_EQ(meldungen, fall.geoeffnet.isEmpty() ? QStringList{QStringLiteral("Es liegt keine Rechnung vor.")}
                                                      : QStringList())
            << fall.knopf->objectName().toStdString();
    }
}

// A program without the outgoing-call window tells so by the window's name
// and shows nothing; the number is remembered all the same.
TEST_F(Telefonie, DiallingWithoutTheCallWindowTellsItIsMissingAndStillRemembersTheNumber)
{
    Formularregister().entfernen(QStringLiteral("TFTelefonie_Out"));
    int gezeigt = 0;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form&) { ++gezeigt; });
    TDM_TAPI* m = modul();
    ASSERT_NE(m, nullptr);
    _Telefonnummer_Waehlen(*m, QStringLiteral("0711 1"), QStringLiteral("Maier"), QStringLiteral("Alpha GmbH"));
    EXPECT_EQ(gezeigt, 0);
    EXPECT_EQ(meldungen, QStringList{_Nicht_Enthalten_Text(QStringLiteral("TFTelefonie_Out"))});
    const QList<TLetzteNummer> l = m->_Letzte_Nummern_Fuellen();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].Rufnummer, QStringLiteral("07111"));
    EXPECT_EQ(l[0].Ansprechpartner, QStringLiteral("Maier"));
    EXPECT_EQ(l[0].Firma, QStringLiteral("Alpha GmbH"));
}

// Another area dials through the telephony's interface: the outgoing-call
// window shows the partner and the number is remembered as the module's own
// dialling remembers it.
TEST_F(Telefonie, AnotherAreaDialsThroughTheInterface)
{
    Schnittstellen_Telefonie_Registrieren(Formularregister());
    QStringList firmen;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        if (auto* f = qobject_cast<TFTelefonie_Out*>(&d))
            firmen << f->lblFirma->text();
    });
    Schnittstelle<ITelefonie>().Anrufen(QStringLiteral("+49 (711) 123-45"), QStringLiteral("Herr Maier"),
                                        QStringLiteral("Alpha GmbH"), QString(), QStringLiteral("70173"),
                                        QStringLiteral("Stuttgart"));
    EXPECT_EQ(firmen, QStringList{QStringLiteral("Alpha GmbH, 70173 Stuttgart")});
    const QList<TLetzteNummer> l = modul()->_Letzte_Nummern_Fuellen();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].Rufnummer, QStringLiteral("004971112345"));
}

TEST_F(Telefonie, TheIncomingCallsWindowOpensThroughTheInterfaceWithoutACall)
{
    Schnittstellen_Telefonie_Registrieren(Formularregister());
    TDM_TAPI* m = modul();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Formularregister().letzteInstanz(QStringLiteral("TFTelefonie_In_Info")), nullptr);
    Schnittstelle<ITelefonie>().Eingehende_Anrufe_Anzeigen();
    auto* f = qobject_cast<TFTelefonie_In_Info*>(Formularregister().letzteInstanz(QStringLiteral("TFTelefonie_In_Info")));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(m->Anrufe().isEmpty());
    EXPECT_EQ(f->grdAnrufe->topLevelItemCount(), 0);
    // again: the same window
    Schnittstelle<ITelefonie>().Eingehende_Anrufe_Anzeigen();
    EXPECT_EQ(Formularregister().letzteInstanz(QStringLiteral("TFTelefonie_In_Info")), f);
    EXPECT_TRUE(m->Anrufe().isEmpty());
}
