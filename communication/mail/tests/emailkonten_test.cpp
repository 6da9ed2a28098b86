// The account settings' services: an account stored with its password
// outside the database and read back, ports checked, an account deleted from the types
// that use it, type names that fit their assignment rows, system types
// kept, the basic settings made once, and the account test's checks and
// mail. The page's type tab: links of types and accounts stored from its
// edits, one default account per type.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <QFileInfo>

#include "communication/mail/daten/emailkonten.h"
#include "communication/mail/fenster/femailkonten.h"
#include "components/grid/dbgrid.h"
#include "core/services/mailpasswoerter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/modaltreiber.h"
#include "platform/vcl/screen.h"
#include "core/services/testing/smtppeer.h"
#include "mailtest.h"

using namespace mv::testing;

namespace {

class EMailKonten : public MailTest {
protected:
    // one value read under another login of the database (the stock's),
    // which may read every table as every login may
    QString alsAndererLesen(const QString& sql)
    {
        exec(QStringLiteral("grant all on SYSTEM_EMAIL to LAGER"));
        mv::db::Database db;
        db.setDatabaseName(m_path);
        db.setParams({QStringLiteral("user_name=LAGER"), QStringLiteral("password=egal"),
                      QStringLiteral("lc_ctype=WIN1252")});
        db.open();
        mv::db::Transaction t;
        t.setDefaultDatabase(&db);
        t.start();
        mv::db::Query q(&db, &t);
        q.setSql(sql);
        q.open();
        const QString wert = q.eof() ? QStringLiteral("<keine Zeile>") : q.field(0).asString();
        q.close();
        t.commit();
        return wert;
    }

    TEMailKonto beispiel()
    {
        TEMailKonto k;
        k.Kontoname = QStringLiteral("Rechnung");
        k.Adresse = QStringLiteral("rechnung@firma.de");
        k.Smtp = QStringLiteral("localhost");
        k.SmtpPort = QStringLiteral("587");
        k.Benutzername = QStringLiteral("rechnung");
        k.Passwort = QStringLiteral("Geheim-4711");
        return k;
    }
};

} // namespace

// The password never goes into the table every login reads: another login
// finds the account without it; it is kept in the user's store (here the
// owner-only file, no keyring being reachable), and the page learns only
// that one is set. Saved again without a new one, it stays.
TEST_F(EMailKonten, AnAccountIsStoredWithItsPasswordOutsideTheDatabaseAndItsPortsChecked)
{
    TEMailKonten d(m_post.get());
    TEMailKonto k = beispiel();
    const TErgebnis<int> nr = d._Konto_Speichern(k);
    ASSERT_TRUE(nr.ok()) << nr.Detail().toStdString();
    EXPECT_EQ(alsAndererLesen(QStringLiteral("select EMAIL_BENUTZERNAME || '|' || coalesce(EMAIL_PASSWORT, '-') "
                                             "from SYSTEM_EMAIL where NUMMER = %1")
                                  .arg(*nr)),
              QStringLiteral("rechnung|-"));
    EXPECT_EQ(mailpasswoerter::passwort(*nr), QStringLiteral("Geheim-4711"));
    EXPECT_EQ(QFileInfo(m_passwoerter->datei()).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                                                   | QFile::WriteUser),
              QFile::Permissions());
    EXPECT_TRUE(scalar(QStringLiteral("select EMAIL_POP3_PORT from SYSTEM_EMAIL where NUMMER = %1").arg(*nr)).isNull());
    const TErgebnis<TEMailKonto> gelesen = d._Konto_Lesen(*nr);
    ASSERT_TRUE(gelesen.ok());
    // the page learns only that a password is set
    EXPECT_TRUE(gelesen->Passwort.isEmpty());
    EXPECT_TRUE(gelesen->PasswortGesetzt);
    // saved again without a new one: the stored password stays
    TEMailKonto wieder = *gelesen;
    ASSERT_TRUE(d._Konto_Speichern(wieder).ok());
    EXPECT_EQ(mailpasswoerter::passwort(*nr), QStringLiteral("Geheim-4711"));
    EXPECT_EQ(gelesen->SmtpPort, QStringLiteral("587"));
    for (const char* port : {"abc", "0", "70000", "25x"}) {
        k.SmtpPort = QLatin1String(port);
        const TErgebnis<int> r = d._Konto_Speichern(k);
        EXPECT_EQ(r.Meldung(), QStringLiteral("Bitte geben Sie einen gültigen Port an.")) << port;
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SYSTEM_EMAIL")), 1);
    // an account without a stored password is not shown as set
    TEMailKonto ohne = beispiel();
    ohne.Kontoname = QStringLiteral("Ohne");
    ohne.Passwort.clear();
    const TErgebnis<int> ohneNr = d._Konto_Speichern(ohne);
    ASSERT_TRUE(ohneNr.ok());
    EXPECT_FALSE(d._Konto_Lesen(*ohneNr)->PasswortGesetzt);
}

// The user's store file: refused when others can read it (the account
// keeps no password then, the save says so); a password with a line break
// would make a second line and is refused.
TEST_F(EMailKonten, AStoreFileOthersCanReadIsNotUsed)
{
    TEMailKonten d(m_post.get());
    const TErgebnis<int> nr = d._Konto_Speichern(beispiel());
    ASSERT_TRUE(nr.ok());
    ASSERT_TRUE(QFile::setPermissions(m_passwoerter->datei(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    EXPECT_TRUE(mailpasswoerter::passwort(*nr).isEmpty());
    EXPECT_FALSE(d._Konto_Lesen(*nr)->PasswortGesetzt);
    TEMailKonto k = beispiel();
    k.Nummer = *nr;
    const TErgebnis<int> r = d._Konto_Speichern(k);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.Meldung().contains(QStringLiteral("darf nur ihr Eigentümer lesen können"))) << r.Meldung().toStdString();
    ASSERT_TRUE(QFile::setPermissions(m_passwoerter->datei(), QFile::ReadOwner | QFile::WriteOwner));
    k.Passwort = QStringLiteral("zwei\n2=Zeilen");
    EXPECT_FALSE(d._Konto_Speichern(k).ok());
    EXPECT_EQ(mailpasswoerter::passwort(*nr), QStringLiteral("Geheim-4711"));
    EXPECT_TRUE(mailpasswoerter::passwort(2).isEmpty());
}

TEST_F(EMailKonten, DeletingAnAccountResetsItsTypesAndTypeNamesFitTheirRows)
{
    TEMailKonten d(m_post.get());
    const int nr = *d._Konto_Speichern(beispiel());
    exec(QStringLiteral("insert into SYSTEM_EMAIL_TYP (NUMMER, TYP, NUMMER_EMAIL, DEFAULT_KONTO) values (1, 'Rechnung', %1, 'J')").arg(nr));
    exec(QStringLiteral("insert into SYSTEM_EMAIL_TYP (NUMMER, TYP, NUMMER_EMAIL, DEFAULT_KONTO) values (2, 'Korrekturrechnung', %1, 'J')").arg(nr));
    EXPECT_EQ(d._Konto_In_Verwendung(nr), 2);
    ASSERT_TRUE(d._Konto_Loeschen(nr).ok());
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER_EMAIL) from SYSTEM_EMAIL_TYP")).toString(), QStringLiteral("-1,-1"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SYSTEM_EMAIL")), 0);

    EXPECT_TRUE(d._Typ_Anlegen(QStringLiteral("Mahnung")).ok());
    EXPECT_EQ(d._Typ_Anlegen(QStringLiteral("mahnung")).art(), TErgebnisBasis::Abgelehnt);
    // a name of 30 characters is made and can be assigned to an account; 31 are refused
    EXPECT_EQ(d._Typ_Anlegen(QString(31, QLatin1Char('x'))).art(), TErgebnisBasis::Abgelehnt);
    const QString lang(30, QLatin1Char('x'));
    EXPECT_TRUE(d._Typ_Anlegen(lang).ok());
    TEMailTypZuordnung z;
    z.Typ = lang;
    EXPECT_TRUE(d._Zuordnung_Speichern(z).ok());
    EXPECT_EQ(scalar(QStringLiteral("select TYP from SYSTEM_EMAIL_TYP where TYP starting with 'xxx'")).toString(), lang);
    const int system = scalar(QStringLiteral("select NUMMER from SYSTEM_EMAIL_TYPEN where TYP = 'Rechnung'")).toInt();
    EXPECT_TRUE(d._Typ_Loeschen(system).Meldung().startsWith(QStringLiteral("Achtung! Dieser E-Mail-Typ wird zwingend")));
    const int mahnung = scalar(QStringLiteral("select NUMMER from SYSTEM_EMAIL_TYPEN where TYP = 'Mahnung'")).toInt();
    EXPECT_TRUE(d._Typ_Loeschen(mahnung).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SYSTEM_EMAIL_TYPEN where TYP in ('Mahnung', 'Rechnung')")), 1);
}

TEST_F(EMailKonten, TheBasicSettingsAreMadeOnceForAnExistingFolder)
{
    TEMailKonten d(m_post.get());
    exec(QStringLiteral("delete from SYSTEM_EMAIL_EINSTELLUNGEN"));
    EXPECT_EQ(d._Grundeinstellungen_Initialisieren(m_dir.path() + QStringLiteral("/fehlt")).art(), TErgebnisBasis::Abgelehnt);
    ASSERT_TRUE(d._Grundeinstellungen_Initialisieren(m_dir.path()).ok());
    EXPECT_EQ(scalar(QStringLiteral("select ZENTRALER_ABLAGEPFAD || '|' || PRUEFINTERVALL from SYSTEM_EMAIL_EINSTELLUNGEN")).toString(),
              m_dir.path() + QStringLiteral("/|10"));
    EXPECT_EQ(d._Grundeinstellungen_Initialisieren(m_dir.path()).art(), TErgebnisBasis::Abgelehnt);
}

// The settings row stored and deleted by the service: the folders with
// their separator, a zero limit as none, and a change the database refuses
// as the error with the page's text, the row kept as it was.
TEST_F(EMailKonten, TheBasicSettingsAreStoredAndDeletedOrTheRefusalIsTheError)
{
    TEMailKonten d(m_post.get());
    const int nr = scalar(QStringLiteral("select NUMMER from SYSTEM_EMAIL_EINSTELLUNGEN")).toInt();
    TEMailGrundeinstellungen g;
    g.Nummer = nr;
    g.Pruefintervall = 20;
    g.Startzeitpunkt = QTime(7, 0);
    g.VersandArt = QStringLiteral("M");
    g.DienstVersandNachMin = 3;
    g.Ablagepfad = QStringLiteral(" /daten/ablage ");
    g.DienstAblagepfad = QStringLiteral("  ");
    ASSERT_TRUE(d._Grundeinstellungen_Speichern(g).ok());
    const QString gespeichert = QStringLiteral(
        "select PRUEFINTERVALL || '|' || STARTZEITPUNKT || '|' || LESEBEST_NACH_ABRUF_LOESCHEN || '|' || "
        "coalesce(DIENST_ANZAHL_EMAILS_MAX, '-') || '|' || DIENST_VERSAND_NACH_MIN || '|' || ZENTRALER_ABLAGEPFAD || "
        "'|' || coalesce(DIENST_ZENTRALER_ABLAGEPFAD, '-') from SYSTEM_EMAIL_EINSTELLUNGEN");
    EXPECT_EQ(scalar(gespeichert).toString(), QStringLiteral("20|07:00:00.0000|N|-|3|/daten/ablage/|-"));

    exec(QStringLiteral("create exception E_EINST_TEST 'Einstellungen gesperrt'"));
    exec(QStringLiteral("create trigger SYSTEM_EMAIL_EINST_TEST for SYSTEM_EMAIL_EINSTELLUNGEN before update or delete "
                        "as begin exception E_EINST_TEST; end"));
    const struct {
        const char* schritt;
        TErgebnis<> ergebnis;
        const char* meldung;
    } faelle[] = {
        {"Speichern", d._Grundeinstellungen_Speichern(TEMailGrundeinstellungen{nr, 99}),
         "Die Grundeinstellungen des E-Mail-Versands konnten nicht gespeichert werden."},
        {"Löschen", d._Grundeinstellungen_Loeschen(nr),
         "Die Grundeinstellungen des E-Mail-Versands konnten nicht gelöscht werden."},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(f.ergebnis.art(), TErgebnisBasis::Fehler) << f.schritt;
        EXPECT_EQ(f.ergebnis.Meldung(), QString::fromUtf8(f.meldung)) << f.schritt;
        EXPECT_TRUE(f.ergebnis.Detail().contains(QStringLiteral("Einstellungen gesperrt"))) << f.schritt;
    }
    EXPECT_EQ(scalar(gespeichert).toString(), QStringLiteral("20|07:00:00.0000|N|-|3|/daten/ablage/|-"));

    exec(QStringLiteral("drop trigger SYSTEM_EMAIL_EINST_TEST"));
    ASSERT_TRUE(d._Grundeinstellungen_Loeschen(nr).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SYSTEM_EMAIL_EINSTELLUNGEN")), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(EMailKonten, TheAccountTestChecksTheEditsThenSends)
{
    TEMailKonten d(m_post.get());
    SmtpPeerEinstellungen e;
    e.starttls = true;
    SmtpPeer peer(e);
    TEMailKonto k = beispiel();
    k.SmtpPort = QString::number(peer.port());
    QString status;
    struct Fall {
        const char* empfaenger;
        const char* absender;
        const char* port;
        const char* meldung;
    };
    for (const Fall& f : {Fall{"", "a@b.de", "25", "Bitte geben Sie einen E-Mail-Empfänger an."},
                          Fall{"x.de", "a@b.de", "25", "Die angegebene Empfänger-E-Mail-Adresse ist ungültig."},
                          Fall{"x@y.de", "ab.de", "25", "Die angegebene Absender-E-Mail-Adresse ist ungültig."},
                          Fall{"x@y.de", "a@b.de", "", "Bitte geben Sie einen gültigen Port an."}}) {
        TEMailKonto t = k;
        t.Adresse = QString::fromUtf8(f.absender);
        t.SmtpPort = QLatin1String(f.port);
        EXPECT_EQ(d._Konto_Testen(t, QString::fromUtf8(f.empfaenger), QString(), QString(), status).Meldung(),
                  QString::fromUtf8(f.meldung));
    }
    EXPECT_TRUE(peer.nachrichten().isEmpty());
    k.Authentifizierung = false;
    const TErgebnis<> r = d._Konto_Testen(k, QStringLiteral("pruefer@firma.de"), QString(), QString(), status);
    ASSERT_TRUE(r.ok()) << r.Meldung().toStdString();
    EXPECT_TRUE(peer.nachricht().contains("Subject: E-Mail-Test"));
    EXPECT_FALSE(status.contains(QStringLiteral("Geheim-4711")));
}

// The settings page: a new account typed into the edits is stored by the
// settings dialog's save (Seite_Speichern), its password masked in the page and
// kept for the user, not in the table; shown again, the page says a
// password is set and does not show it.
TEST_F(EMailKonten, ThePageStoresTheTypedAccountOnTheDialogsSave)
{
    TFSystemEinstellungEMailKonten f;
    f.show();
    EXPECT_EQ(f.ed_Passwort->echoMode(), QLineEdit::Password);
    f.btn_Neu->click();
    f.ed_Kontoname->setText(QStringLiteral("Rechnung"));
    f.ed_Adresse->setText(QStringLiteral("rechnung@firma.de"));
    f.ed_SmtpPort->setText(QStringLiteral("587"));
    f.ed_Passwort->setText(QStringLiteral("Geheim-4711"));
    static_cast<ISpeicherSeite&>(f).Seite_Speichern();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SYSTEM_EMAIL where EMAIL_KONTONAME = 'Rechnung' and "
                                    "EMAIL_SMTP_PORT = 587 and EMAIL_PASSWORT is null")),
              1);
    const int nr = anzahl(QStringLiteral("select NUMMER from SYSTEM_EMAIL where EMAIL_KONTONAME = 'Rechnung'"));
    EXPECT_EQ(mailpasswoerter::passwort(nr), QStringLiteral("Geheim-4711"));
    TFSystemEinstellungEMailKonten g;
    g.show();
    EXPECT_TRUE(g.ed_Passwort->text().isEmpty());
    EXPECT_EQ(g.ed_Passwort->placeholderText(), QStringLiteral("Passwort gesetzt (leer lassen: unverändert)"));
    // the page says where the mail service's password has to go
    EXPECT_TRUE(g.lbl_PasswortHinweis->text().contains(QStringLiteral("KONTO_PASSWOERTER")));
    EXPECT_TRUE(g.lbl_PasswortHinweis->text().contains(QString::number(nr) + QStringLiteral("=Passwort")))
        << g.lbl_PasswortHinweis->text().toStdString();
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

TEST_F(EMailKonten, TheTypeTabLinksTypesToAccountsWithOneDefaultPerType)
{
    TEMailKonten d(m_post.get());
    const int erstes = *d._Konto_Speichern(beispiel());
    TEMailKonto k = beispiel();
    k.Kontoname = QStringLiteral("Zentrale");
    const int zweites = *d._Konto_Speichern(k);
    for (const QString& typ : {QString(), QStringLiteral("  "), QString(31, QLatin1Char('x'))}) {
        TEMailTypZuordnung z;
        z.Typ = typ;
        z.Konto = erstes;
        EXPECT_EQ(d._Zuordnung_Speichern(z).art(), TErgebnisBasis::Abgelehnt) << typ.size();
    }

    TFSystemEinstellungEMailKonten f;
    f.show();
    EXPECT_EQ(f.grd_Typzuordnungen->rowCount(), 0);
    auto eintragen = [&](int Konto, bool Standard) {
        f.btn_TypNeu->click();
        f.cbx_Typ->setCurrentText(QStringLiteral("Rechnung"));
        f.cbx_Konto->setCurrentIndex(f.cbx_Konto->findData(Konto));
        f.chk_Standard->setChecked(Standard);
        f.ed_Kuerzel->setText(QStringLiteral("{MV_"));
        f.ed_DefaultBetreff->setText(QStringLiteral("Ihre Rechnung"));
    };
    eintragen(erstes, true);
    f.btn_TypAktualisieren->click();
    ASSERT_EQ(f.grd_Typzuordnungen->rowCount(), 1);
    EXPECT_EQ(f.grd_Typzuordnungen->item(0, 1)->text(), QStringLiteral("Rechnung"));
    EXPECT_EQ(f.grd_Typzuordnungen->item(0, 2)->text(), QStringLiteral("J"));
    EXPECT_EQ(f.grd_Typzuordnungen->item(0, 3)->text(), QStringLiteral("{MV_"));

    // a second default of the type, stored by the settings dialog's save, takes the flag
    eintragen(zweites, true);
    static_cast<ISpeicherSeite&>(f).Seite_Speichern();
    auto flaggen = [&] {
        return scalar(QStringLiteral("select list(DEFAULT_KONTO || NUMMER_EMAIL, ',') from (select DEFAULT_KONTO, "
                                     "NUMMER_EMAIL from SYSTEM_EMAIL_TYP order by NUMMER)"))
            .toString();
    };
    EXPECT_EQ(flaggen(), QStringLiteral("N%1,J%2").arg(erstes).arg(zweites));
    EXPECT_EQ(scalar(QStringLiteral("select DEFAULT_BETREFF from SYSTEM_EMAIL_TYP where NUMMER_EMAIL = %1").arg(zweites))
                  .toString(),
              QStringLiteral("Ihre Rechnung"));

    // an edit is stored when another row is chosen
    f.btn_TypAktualisieren->click();
    ASSERT_EQ(f.grd_Typzuordnungen->rowCount(), 2);
    f.grd_Typzuordnungen->setCurrentCell(0, 0);
    EXPECT_EQ(f.cbx_Konto->currentData().toInt(), erstes);
    f.ed_Erklaerung->setText(QStringLiteral("Kennung der Versandaufträge"));
    f.grd_Typzuordnungen->setCurrentCell(1, 0);
    EXPECT_EQ(scalar(QStringLiteral("select PRUEFUNG_ERKLAERUNG from SYSTEM_EMAIL_TYP where NUMMER_EMAIL = %1").arg(erstes))
                  .toString(),
              QStringLiteral("Kennung der Versandaufträge"));

    // ticking the default is stored at once and the list shows the other row without it
    f.grd_Typzuordnungen->setCurrentCell(0, 0);
    f.chk_Standard->click();
    EXPECT_EQ(flaggen(), QStringLiteral("J%1,N%2").arg(erstes).arg(zweites));
    EXPECT_EQ(f.grd_Typzuordnungen->item(0, 2)->text(), QStringLiteral("J"));
    EXPECT_EQ(f.grd_Typzuordnungen->item(1, 2)->text(), QStringLiteral("N"));

    // "Löschen" asks; "Nein" keeps the link
    m_boxen->answer(mv::vcl::mrNo);
    f.btn_TypLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SYSTEM_EMAIL_TYP")), 2);
    m_boxen->answer(mv::vcl::mrYes);
    f.btn_TypLoeschen->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Möchten Sie den E-Mail-Typ ''Rechnung'' wirklich löschen?")));
    EXPECT_EQ(flaggen(), QStringLiteral("N%1").arg(zweites));
    EXPECT_EQ(f.grd_Typzuordnungen->rowCount(), 1);
}

// The type names' list, as the account page opens it modally: "Neu" makes
// the typed name, a refusal keeps the field, "Löschen" asks and keeps the
// types the program needs; the page offers the new name afterwards.
TEST_F(EMailKonten, TheTypeNamesAreMadeAndDeletedInTheirListOpenedFromThePage)
{
    const auto typen = [](TFSystem_Einst_EMailTypen& t) {
        QStringList l;
        for (int i = 0; i < t.grd_Typen->Count(); ++i)
            l << t.grd_Typen->GetAsStringByIndex(i, QStringLiteral("TYP"));
        return l;
    };
    TFSystemEinstellungEMailKonten f;
    f.show();
    QStringList gezeigt;
    {
        mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& d) {
            auto* t = dynamic_cast<TFSystem_Einst_EMailTypen*>(&d);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->objectName(), QStringLiteral("TFSystem_Einst_EMailTypen"));
            EXPECT_EQ(t->caption(), QStringLiteral("E-Mail-Versand: E-Mail-Typen"));
            EXPECT_EQ(t->grd_Typen->objectName(), QStringLiteral("grd_Typen"));
            gezeigt = typen(*t);
            t->ed_Typ->setText(QStringLiteral("  Mahnung "));
            t->btn_Neu->click();
            EXPECT_TRUE(t->ed_Typ->text().isEmpty());
            EXPECT_EQ(t->grd_Typen->GetAsString(QStringLiteral("TYP")), QStringLiteral("Mahnung"));
            // the same name again: refused, the field keeps it
            t->ed_Typ->setText(QStringLiteral("MAHNUNG"));
            t->btn_Neu->click();
            EXPECT_EQ(m_boxen->last().text, QStringLiteral("Diesen E-Mail-Typ gibt es bereits."));
            EXPECT_EQ(t->ed_Typ->text(), QStringLiteral("MAHNUNG"));
            t->btn_Schliessen->click();
        });
        f.btn_Typendefinition->click();
    }
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("Ereignis"), QStringLiteral("Korrekturrechnung"),
                                    QStringLiteral("Lesebestätigung"), QStringLiteral("Rechnung"), QStringLiteral("Support")}));
    EXPECT_GE(f.cbx_Typ->findText(QStringLiteral("Mahnung")), 0);

    std::unique_ptr<TFSystem_Einst_EMailTypen> t(mv::vcl::createForm<TFSystem_Einst_EMailTypen>(nullptr));
    t->show();
    ASSERT_EQ(typen(*t).size(), 6);
    // a type the program needs stays; "Nein" keeps the row, "Ja" removes it
    ASSERT_TRUE(t->grd_Typen->Locate(QStringLiteral("TYP"), QStringLiteral("Rechnung")));
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    t->btn_Loeschen->click();
    EXPECT_EQ(m_boxen->texts(), (QStringList{QStringLiteral("Möchten Sie den aktuellen E-Mail-Typ wirklich löschen?"),
                                             QStringLiteral("Achtung! Dieser E-Mail-Typ wird zwingend\r\nbenötigt und kann "
                                                            "nicht gelöscht werden.")}));
    ASSERT_TRUE(t->grd_Typen->Locate(QStringLiteral("TYP"), QStringLiteral("Mahnung")));
    m_boxen->answer(mv::vcl::mrNo);
    t->btn_Loeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SYSTEM_EMAIL_TYPEN where TYP = 'Mahnung'")), 1);
    m_boxen->answer(mv::vcl::mrYes);
    t->btn_Loeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SYSTEM_EMAIL_TYPEN where TYP = 'Mahnung'")), 0);
    EXPECT_EQ(typen(*t).size(), 5);
}

TEST_F(EMailKonten, AnOpenTypeListShowsTheTypesMadeAndDeletedElsewhere)
{
    std::unique_ptr<TFSystem_Einst_EMailTypen> t(mv::vcl::createForm<TFSystem_Einst_EMailTypen>(nullptr));
    t->show();
    const int vorher = t->grd_Typen->Count();
    TEMailKonten d(m_post.get());
    const TErgebnis<int> nr = d._Typ_Anlegen(QStringLiteral("Mahnung"));
    ASSERT_TRUE(nr.ok());
    EXPECT_EQ(t->grd_Typen->Count(), vorher + 1);
    EXPECT_TRUE(t->grd_Typen->Locate(QStringLiteral("TYP"), QStringLiteral("Mahnung")));
    ASSERT_TRUE(d._Typ_Loeschen(*nr).ok());
    EXPECT_EQ(t->grd_Typen->Count(), vorher);
}
