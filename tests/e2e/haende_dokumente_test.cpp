// The user's hands in this area's windows: clicks, keys and drags on the
// real widgets of the program as the demo user starts it.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QWheelEvent>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>

#include "admin/login/fadmin.h"
#include "admin/settings/fsystemeinstellung.h"
#include "articles/artikelform/fartikel.h"
#include "communication/mail/fenster/femailkonten.h"
#include "communication/mail/fenster/fpostausgang.h"
#include "communication/mail/fenster/fpostausgangbearbeiten.h"
#include "components/grid/dbgrid.h"
#include "components/taskbar/wowtaskbar.h"
#include "core/main/haupt.h"
#include "communication/mail/daten/datapostausgang.h"
#include "core/services/testing/smtppeer.h"
#include "documents/archive/fenster/fdokarchivieren.h"
#include "documents/archive/fenster/fdokuarchiv.h"
#include "documents/archive/fenster/frecherche.h"
#include "documents/filing/fenster/fdokumentenarchiv.h"
#include "documents/archive/fenster/seitenleiste.h"
#include "invoicing/rechnung/frechnung.h"
#include "quotations/angebotform/fangebot.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/win/shell.h"
#include "tests/e2e/geduld.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;

const QString kQuelle = QDir(QStringLiteral(MV_QUELLE)).absolutePath();

class HaendeDokumente : public mv::e2e::Installation {
protected:
    // a statement in the archive's database, outside the program
    void imArchiv(const QString& sql) const
    {
        mv::db::Database db;
        db.setDatabaseName(m_archivDatenbank);
        db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey"),
                      QStringLiteral("lc_ctype=WIN1252")});
        db.open();
        mv::db::Transaction t;
        t.setDefaultDatabase(&db);
        mv::db::Statement s(&db, &t);
        t.start();
        s.setSql(sql);
        s.execQuery();
        s.close();
        t.commit();
    }

    // what the archive service does after filing into a group: the other
    // clients' change markers of the group go
    void gruppeGeaendert(int gruppe) const
    {
        QDir marker(m_ordner + QStringLiteral("/DMS/Marker"));
        for (const QString& f : marker.entryList({QString::number(gruppe) + QStringLiteral(".*")}, QDir::Files))
            marker.remove(f);
    }

    // the side pager's archive tab of the form opened by a click
    static TFDMS_DokuArchiv* archivReiter(QWidget* form)
    {
        auto* leiste = form->findChild<Tqv_ExtendedSideBar*>();
        if (!leiste) {
            ADD_FAILURE() << "keine Seitenleiste";
            return nullptr;
        }
        klicken(leiste->pg_Seiten->tabBar(), leiste->pg_Seiten->tabBar()->tabRect(0).center());
        QTest::qWait(50);
        return leiste->DMS_Fenster();
    }

    // the tree line showing the text in its first column
    static QModelIndex zeile(QTreeView* baum, const QString& text)
    {
        const QModelIndexList l = baum->model()->match(baum->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                       Qt::MatchExactly | Qt::MatchRecursive);
        return l.value(0);
    }

    // a click on the line, then the space bar ticks or clears its box
    static void markieren(QTreeView* baum, const QModelIndex& i)
    {
        ASSERT_TRUE(i.isValid());
        klicken(baum->viewport(), baum->visualRect(i).center());
        taste(Qt::Key_Space);
    }

    // the mouse wheel turned over the scroll area around the widget until a
    // user can reach it
    static void hinrollen(QWidget* w)
    {
        QAbstractScrollArea* flaeche = nullptr;
        for (QWidget* e = w->parentWidget(); e && !flaeche; e = e->parentWidget())
            flaeche = qobject_cast<QAbstractScrollArea*>(e);
        for (int i = 0; flaeche && i < 40 && !erreichbar(w); ++i) {
            QWidget* v = flaeche->viewport();
            const QPoint mitte = v->rect().center();
            const bool nachUnten = w->mapTo(v, w->rect().center()).y() > mitte.y();
            QWheelEvent rad(mitte, v->mapToGlobal(mitte), QPoint(), QPoint(0, nachUnten ? -120 : 120), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(v, &rad);
            QApplication::processEvents();
        }
    }

    // the whole text of the field replaced by what is typed
    static void ersetzen(QWidget* feld, const QString& text)
    {
        hinrollen(feld);
        klicken(feld);
        taste(Qt::Key_A, Qt::ControlModifier);
        tippen(text);
    }
};

// what the desktop was asked to open
class Geoeffnet : public mv::win::ShellLauncher {
public:
    Geoeffnet() { mv::win::setShellLauncher(this); }
    ~Geoeffnet() override { mv::win::setShellLauncher(nullptr); }
    bool openUrl(const QUrl& url) override
    {
        dateien << url.toLocalFile();
        return true;
    }
    bool startDetached(const QString& p, const QStringList&, const QString&, qint64*) override
    {
        dateien << p;
        return true;
    }
    QStringList dateien;
};

// what the user guide gives as the administrator mode's password
QString adminKennwortDerAnleitung()
{
    QFile f(kQuelle + QStringLiteral("/docs/guide/dokumente.md"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Admin-Modus[^„]*?Kennwort[\\s\\S]*?lautet es „([^“]+)“"))
            .match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(1) : QString();
}

// The mail settings as the guide leads there: administrator mode with the
// guide's password, the settings' page "E-Mail Konteneinstellung", the
// account's server and port, and the check interval of the basic settings
// stored by the settings' "Speichern".
TEST_F(HaendeDokumente, DieMaileinstellungenWieDieAnleitungSieZeigt)
{
    const QString kennwort = adminKennwortDerAnleitung();
    ASSERT_FALSE(kennwort.isEmpty()) << "die Anleitung nennt kein Kennwort des Admin-Modus";
    starten();
    m_dialog = [&](mv::vcl::Form& f) {
        auto* admin = qobject_cast<TFAdmin*>(&f);
        ASSERT_NE(admin, nullptr) << f.className().toStdString();
        klicken(admin->edPasswort);
        tippen(kennwort);
        klicken(admin->btnModus);
    };
    menue({QStringLiteral("System"), QStringLiteral("Admin-Modus ein-/ausschalten")});
    m_dialog = nullptr;

    menue({QStringLiteral("System"), QStringLiteral("Einstellungen")});
    auto* einstellungen = fenster<TFSystemEinstellung>();
    ASSERT_NE(einstellungen, nullptr);
    // the desktop gives the newly opened window the keyboard, as for a user
    einstellungen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(einstellungen));
    QTreeWidget* baum = einstellungen->fcTV_Menue;
    ASSERT_GT(baum->topLevelItemCount(), 0);
    // the administration comes last: its pages from the end of the tree
    klicken(baum->viewport(), baum->visualItemRect(baum->topLevelItem(0)).center());
    taste(Qt::Key_End);
    taste(Qt::Key_Up);
    taste(Qt::Key_Up);
    ASSERT_NE(baum->currentItem(), nullptr);
    ASSERT_EQ(baum->currentItem()->text(0), QStringLiteral("E-Mail Konteneinstellung"));
    auto* seite = einstellungen->findChild<TFSystemEinstellungEMailKonten*>();
    ASSERT_NE(seite, nullptr);
    // the page is higher than the settings' room and rolls in its place:
    // its tabs are at its top, in view
    ASSERT_TRUE(erreichbar(seite->pc_Seiten->tabBar()));
    // the account panel's buttons, left to right
    reiterKlicken(seite->pc_Seiten, QStringLiteral("E-Mail-Konten"));
    QList<QPushButton*> knoepfe;
    for (QPushButton* b : seite->pc_Seiten->currentWidget()->findChildren<QPushButton*>())
        if (b->isVisible() && b->y() >= seite->ed_Kontoname->y())
            knoepfe << b;
    std::sort(knoepfe.begin(), knoepfe.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    QStringList beschriftungen;
    for (QPushButton* b : knoepfe)
        beschriftungen << b->text();
    EXPECT_EQ(beschriftungen, (QStringList{QStringLiteral("Neu"), QStringLiteral("Bearbeiten"), QStringLiteral("Löschen"),
                                           QStringLiteral("Aktualisieren"), QStringLiteral("Konto testen")}));

    // the invoice account gets the firm's server and port
    const QList<QListWidgetItem*> konto =
        seite->grd_Konten->findItems(QStringLiteral("Rechnungsversand"), Qt::MatchExactly);
    ASSERT_EQ(konto.size(), 1);
    klicken(seite->grd_Konten->viewport(), seite->grd_Konten->visualItemRect(konto.first()).center());
    ersetzen(seite->ed_Smtp, QStringLiteral("smtp.moltrevo-demo.example"));
    ersetzen(seite->ed_SmtpPort, QStringLiteral("587"));
    hinrollen(seite->btn_Aktualisieren);
    klicken(seite->btn_Aktualisieren);
    EXPECT_EQ(wert(QStringLiteral("select EMAIL_SMTP || ':' || EMAIL_SMTP_PORT from SYSTEM_EMAIL "
                                  "where EMAIL_KONTONAME = 'Rechnungsversand'"))
                  .toString(),
              QStringLiteral("smtp.moltrevo-demo.example:587"));

    // the basic settings go with the settings' "Speichern"
    reiterKlicken(seite->pc_Seiten, QStringLiteral("Grundeinstellungen E-Mail-Versand"));
    ersetzen(seite->ed_Pruefintervall, QStringLiteral("25"));
    klicken(einstellungen->btn_DatenSpeichern);
    EXPECT_EQ(wert(QStringLiteral("select PRUEFINTERVALL from SYSTEM_EMAIL_EINSTELLUNGEN")).toInt(), 25)
        << texte().toStdString();
    EXPECT_TRUE(m_probleme.isEmpty()) << texte().toStdString();
}

// An article's archive tab shows, from its first opening, the article's
// change index: the "Index" column, the drawing of that index in bold, and
// the drawing marked can be registered for the article.
TEST_F(HaendeDokumente, DerArchivreiterDesArtikelsKenntSeinenIndex)
{
    ausfuehren(QStringLiteral("update ARTIKEL set AENDINDEX = 'B' where ARTIKELNR = 'WINKEL-40'"));
    imArchiv(QStringLiteral("update DOKUMENTE set AENDERUNGSINDEX = 'B' where NUMMER = 1"));
    starten();
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Artikel")});
    auto* artikel = fenster<TFArtikel>();
    ASSERT_NE(artikel, nullptr);
    ersetzen(artikel->edt_Artikelnummer, QStringLiteral("WINKEL-40"));
    taste(Qt::Key_Return);
    abwarten(artikel);
    TFDMS_DokuArchiv* dms = archivReiter(artikel);
    ASSERT_NE(dms, nullptr);
    const QModelIndex zeichnung = zeile(dms->tv_Dokumente, QStringLiteral("WINKEL-40.dxf"));
    ASSERT_TRUE(zeichnung.isValid());
    EXPECT_FALSE(dms->tv_Dokumente->isColumnHidden(1)) << "die Spalte Index fehlt";
    EXPECT_TRUE(zeichnung.data(Qt::FontRole).value<QFont>().bold()) << "die Zeichnung des Index B ist nicht fett";
    markieren(dms->tv_Dokumente, zeichnung);
    QTest::qWait(50);
    EXPECT_TRUE(dms->mi_Registrieren->isEnabled()) << dms->mi_Registrieren->text().toStdString();
}

// The invoice's archive tab follows a document filed by someone else
// without losing the user's marks; grouping by class hides the column
// "Dokumentenklasse" and brings it back.
TEST_F(HaendeDokumente, DerArchivbaumBehaeltDieMarkenBeimNachladen)
{
    const int gruppe = wert(QStringLiteral("select DMS_GRUPPE_NR from RECHKOPF where RECHNR = 36003")).toInt();
    ASSERT_GT(gruppe, 0);
    const QString dokument = QStringLiteral(
        "insert into DOKUMENTE (NUMMER, NUMMER_DOK_TYP, DOK_GRUPPE_NUMMER, DOK_NAME, DOK_EXTENSION, DOK_SUB_DIR, "
        "DOK_CREATE_TIME, VERSION_STAMM_NUMMER, VERSION_ZAEHLER, VERSION_AKTUELL, GELOESCHT, SUB_DOKUMENT) "
        "values (%1, 2, %2, '%3', '.PDF', 'Rechnung', current_timestamp, %1, 1, 'J', 'N', 'N')");
    imArchiv(dokument.arg(901).arg(gruppe).arg(QStringLiteral("Lieferschein_36003.pdf")));
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Rechnung")});
    auto* rechnung = fenster<TFRechnung>();
    ASSERT_NE(rechnung, nullptr);
    ersetzen(rechnung->edt_RechNr, QStringLiteral("36003"));
    taste(Qt::Key_Return);
    abwarten(rechnung);
    TFDMS_DokuArchiv* dms = archivReiter(rechnung);
    ASSERT_NE(dms, nullptr);
    QTreeView* baum = dms->tv_Dokumente;
    markieren(baum, zeile(baum, QStringLiteral("Lieferschein_36003.pdf")));
    ASSERT_EQ(zeile(baum, QStringLiteral("Lieferschein_36003.pdf")).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    // another workstation files a second document into the invoice's group
    imArchiv(dokument.arg(902).arg(gruppe).arg(QStringLiteral("Rechnung_36003_Kopie.pdf")));
    gruppeGeaendert(gruppe);
    EXPECT_TRUE(QTest::qWaitFor([&] { return zeile(baum, QStringLiteral("Rechnung_36003_Kopie.pdf")).isValid(); },
                                mv::e2e::kGeduldMs))
        << "das neue Dokument erscheint nicht";
    EXPECT_EQ(zeile(baum, QStringLiteral("Lieferschein_36003.pdf")).data(Qt::CheckStateRole).toInt(), Qt::Checked)
        << "die Marke des Benutzers ging beim Nachladen verloren";
    // the other workstation invalidates it again: its node goes, the mark stays
    imArchiv(QStringLiteral("update DOKUMENTE set GELOESCHT = 'J' where NUMMER = 902"));
    gruppeGeaendert(gruppe);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !zeile(baum, QStringLiteral("Rechnung_36003_Kopie.pdf")).isValid(); },
                                mv::e2e::kGeduldMs))
        << "das ungültige Dokument bleibt im Baum";
    EXPECT_EQ(zeile(baum, QStringLiteral("Lieferschein_36003.pdf")).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    // grouping by class: the class is a node, not a column
    EXPECT_FALSE(baum->isColumnHidden(2));
    klicken(dms->btn_Gruppierung);
    EXPECT_TRUE(baum->isColumnHidden(2)) << "die Spalte Dokumentenklasse bleibt bei Gruppierung";
    // a document of a class the group did not have yet brings its class node along
    imArchiv(QStringLiteral(
        "insert into DOKUMENTE (NUMMER, NUMMER_DOK_TYP, DOK_GRUPPE_NUMMER, DOK_NAME, DOK_EXTENSION, DOK_SUB_DIR, "
        "DOK_CREATE_TIME, VERSION_STAMM_NUMMER, VERSION_ZAEHLER, VERSION_AKTUELL, GELOESCHT, SUB_DOKUMENT) "
        "values (903, 3, %1, 'Skizze_36003.dxf', '.DXF', 'Zeichnung', current_timestamp, 903, 1, 'J', 'N', 'N')")
                 .arg(gruppe));
    gruppeGeaendert(gruppe);
    EXPECT_TRUE(QTest::qWaitFor([&] { return zeile(baum, QStringLiteral("Skizze_36003.dxf")).isValid(); },
                                mv::e2e::kGeduldMs));
    EXPECT_EQ(zeile(baum, QStringLiteral("Skizze_36003.dxf")).parent().data().toString(), QStringLiteral("Zeichnung"));
    klicken(dms->btn_Gruppierung);
    EXPECT_FALSE(baum->isColumnHidden(2));
}

// The outbox sends the mail the user chose; when the server cannot be
// reached the user is told so, the other open mails stay untouched and the
// list shows the failed one as failed.
TEST_F(HaendeDokumente, DerPostausgangSagtWennDerVersandScheitert)
{
    // no mail server where the invoice account points to
    ausfuehren(QStringLiteral("update SYSTEM_EMAIL set EMAIL_SMTP = '127.0.0.1', EMAIL_SMTP_PORT = 9 "
                              "where EMAIL_KONTONAME = 'Rechnungsversand'"));
    const QString protokolle =
        QStringLiteral("select count(*) from MAILVERSAND_PROTOKOLL p join MAILVERSAND m on m.NUMMER = "
                       "p.NUMMER_MAILVERSAND where m.EMAIL_NUMMER <> '{MV_900101}'");
    const int andere = wert(protokolle).toInt();
    starten();
    menue({QStringLiteral("E-Mail"), QStringLiteral("E-Mail-Rechnungsversand")});
    auto* aus = fenster<TFPostausgang>();
    ASSERT_NE(aus, nullptr);
    auto* liste = aus->grd_Liste;
    const int zeile = zeileMit(liste, QStringLiteral("EMAIL_NUMMER"), QStringLiteral("{MV_900101}"));
    ASSERT_GE(zeile, 0);
    zelleKlicken(liste, zeile, QStringLiteral("EMAIL_NUMMER"));
    hinrollen(aus->btn_EMailVersandStarten);
    klicken(aus->btn_EMailVersandStarten);

    const QStringList boxen = m_boxen.texts();
    EXPECT_TRUE(std::any_of(boxen.begin(), boxen.end(),
                            [](const QString& t) { return t.contains(QStringLiteral("fehlgeschlagen")); }))
        << boxen.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(wert(protokolle).toInt(), andere) << "ein nicht gewählter Versandauftrag wurde versandt";
    const int jetzt = zeileMit(liste, QStringLiteral("EMAIL_NUMMER"), QStringLiteral("{MV_900101}"));
    ASSERT_GE(jetzt, 0);
    EXPECT_EQ(liste->GetAsStringByIndex(jetzt, QStringLiteral("STATUS_TEXT")).trimmed(),
              QStringLiteral("E-Mail-Versand fehlgeschlagen"));
}

// A double click on an open order of the outbox opens its editor on that
// order; "Abbrechen" leaves the order as it was.
TEST_F(HaendeDokumente, DerPostausgangBearbeitetDenGewaehltenAuftrag)
{
    const int nummer = wert(QStringLiteral("select NUMMER from MAILVERSAND where EMAIL_NUMMER = '{MV_900101}'")).toInt();
    ASSERT_GT(nummer, 0);
    const QString versandart = QStringLiteral("select coalesce(VERSAND_ART, '-') from MAILVERSAND where NUMMER = %1").arg(nummer);
    const QString vorher = wert(versandart).toString();
    starten();
    menue({QStringLiteral("E-Mail"), QStringLiteral("E-Mail-Rechnungsversand")});
    auto* aus = fenster<TFPostausgang>();
    ASSERT_NE(aus, nullptr);
    int bearbeitet = 0;
    QString email;
    m_dialog = [&](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFPostausgangBearbeiten*>(&f);
        if (!d) {
            f.setModalResult(mv::vcl::mrCancel);
            return;
        }
        bearbeitet = d->Nummer;
        email = d->EMailNummer;
        klicken(d->btn_Abbrechen);
    };
    const int zeile = zeileMit(aus->grd_Liste, QStringLiteral("EMAIL_NUMMER"), QStringLiteral("{MV_900101}"));
    ASSERT_GE(zeile, 0);
    zelleDoppelklicken(aus->grd_Liste, zeile, QStringLiteral("EMAIL_NUMMER"));
    m_dialog = nullptr;
    EXPECT_EQ(bearbeitet, nummer) << texte().toStdString();
    EXPECT_EQ(email, QStringLiteral("{MV_900101}"));
    EXPECT_EQ(wert(versandart).toString(), vorher);
}

// Only the mail the user chose goes out, and the list shows it as sent.
TEST_F(HaendeDokumente, DerPostausgangSendetNurDieGewaehlteMail)
{
    SmtpPeerEinstellungen smtp;
    smtp.starttls = true;
    SmtpPeer peer(smtp);
    ausfuehren(QStringLiteral("update SYSTEM_EMAIL set EMAIL_SMTP = 'localhost', EMAIL_SMTP_PORT = %1 "
                              "where EMAIL_KONTONAME = 'Rechnungsversand'")
                   .arg(peer.port()));
    // the second open mail of the demo, its first try having failed
    const int offen = wert(QStringLiteral("select count(*) from MAILVERSAND where ERLEDIGT = 'N'")).toInt();
    ASSERT_GE(offen, 2);
    starten();
    menue({QStringLiteral("E-Mail"), QStringLiteral("E-Mail-Rechnungsversand")});
    auto* aus = fenster<TFPostausgang>();
    ASSERT_NE(aus, nullptr);
    // the local peer's own certificate is trusted by the dispatch
    QList<T_dataPostausgang*> versand = aus->findChildren<T_dataPostausgang*>();
    versand << _dataPostausgang();
    for (T_dataPostausgang* post : versand)
        post->Zertifikate = {testZertifikat().zertifikat};
    auto* liste = aus->grd_Liste;
    const int zeile = zeileMit(liste, QStringLiteral("EMAIL_NUMMER"), QStringLiteral("{MV_900101}"));
    ASSERT_GE(zeile, 0);
    zelleKlicken(liste, zeile, QStringLiteral("EMAIL_NUMMER"));
    hinrollen(aus->btn_EMailVersandStarten);
    klicken(aus->btn_EMailVersandStarten);

    EXPECT_EQ(peer.nachrichten().size(), 1) << texte().toStdString();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MAILVERSAND where ERLEDIGT = 'N'")).toInt(), offen - 1);
    const int jetzt = zeileMit(liste, QStringLiteral("EMAIL_NUMMER"), QStringLiteral("{MV_900101}"));
    if (jetzt >= 0)
        EXPECT_EQ(liste->GetAsStringByIndex(jetzt, QStringLiteral("STATUS_TEXT")).trimmed(),
                  QStringLiteral("E-Mail versendet"));
    EXPECT_EQ(wert(QStringLiteral("select STATUS from MAILVERSAND where EMAIL_NUMMER = '{MV_900101}'")).toInt(), 20);
}

// "DMS › Recherche / Export" finds a filed document again by its index
// value and by its name, of the chosen class only.
TEST_F(HaendeDokumente, DieRechercheFindetEinAbgelegtesDokument)
{
    starten();
    menue({QStringLiteral("DMS"), QStringLiteral("Recherche / Export")});
    auto* recherche = fenster<TFDMS_Recherche>();
    ASSERT_NE(recherche, nullptr) << texte().toStdString();
    const auto treffer = [&] {
        QStringList l;
        for (int i = 0; i < recherche->lv_Treffer->topLevelItemCount(); ++i)
            l << recherche->lv_Treffer->topLevelItem(i)->text(0);
        return l;
    };
    // the sheet angle's drawing by a key word of its index
    ersetzen(recherche->ed_Suche, QStringLiteral("blechwinkel"));
    taste(Qt::Key_Return);
    EXPECT_EQ(treffer(), QStringList{QStringLiteral("WINKEL-40.dxf")});
    // by a part of its name and in its class, not in another one
    ersetzen(recherche->ed_Suche, QStringLiteral("WINKEL"));
    klicken(recherche->cbx_Klasse);
    const int zeichnung = recherche->cbx_Klasse->findText(QStringLiteral("Zeichnung"));
    ASSERT_GT(zeichnung, 0);
    for (int i = recherche->cbx_Klasse->currentIndex(); i < zeichnung; ++i)
        taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    klicken(recherche->btn_Suchen);
    EXPECT_EQ(treffer(), QStringList{QStringLiteral("WINKEL-40.dxf")});
    klicken(recherche->cbx_Klasse);
    taste(Qt::Key_Up);
    taste(Qt::Key_Return);
    ASSERT_NE(recherche->cbx_Klasse->currentText(), QStringLiteral("Zeichnung"));
    klicken(recherche->btn_Suchen);
    if (recherche->cbx_Klasse->currentIndex() > 0)
        EXPECT_TRUE(treffer().isEmpty()) << treffer().join(QLatin1Char(' ')).toStdString();

    // "Öffnen" on a hit opens the filed document for reading
    Geoeffnet desktop;
    ersetzen(recherche->ed_Suche, QStringLiteral("blechwinkel"));
    klicken(recherche->cbx_Klasse);
    taste(Qt::Key_Home);
    taste(Qt::Key_Return);
    klicken(recherche->btn_Suchen);
    ASSERT_EQ(treffer(), QStringList{QStringLiteral("WINKEL-40.dxf")});
    QTreeWidget* liste = recherche->lv_Treffer;
    klicken(liste->viewport(), liste->visualItemRect(liste->topLevelItem(0)).center());
    klicken(recherche->btn_Oeffnen);
    ASSERT_EQ(desktop.dateien.size(), 1) << texte().toStdString();
    EXPECT_TRUE(desktop.dateien.first().endsWith(QStringLiteral("WINKEL-40.dxf"))) << desktop.dateien.first().toStdString();
    EXPECT_TRUE(QFileInfo::exists(desktop.dateien.first()));
    EXPECT_TRUE(m_probleme.isEmpty()) << texte().toStdString();
}

// A printed quotation goes into the archive inbox with its index file, as
// a printed invoice does.
TEST_F(HaendeDokumente, EinGedrucktesAngebotKommtInsArchiv)
{
    const int nr = wert(QStringLiteral("select min(ANGEBOTNR) from ANGEBOTSTAMM where coalesce(KUNDENNR, '') <> ''")).toInt();
    ASSERT_GT(nr, 0);
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Angebot")});
    auto* angebot = fenster<TFAngebot>();
    ASSERT_NE(angebot, nullptr);
    ersetzen(angebot->edt_AngebotNr, QString::number(nr));
    taste(Qt::Key_Return);
    ASSERT_EQ(angebot->AngebotNr(), nr);
    hinrollen(angebot->btn_Drucken);
    klicken(angebot->btn_Drucken);
    ASSERT_FALSE(pdfDateien().isEmpty()) << texte().toStdString();
    const QStringList eingang = QDir(m_ordner + QStringLiteral("/DMS/Eingang")).entryList(QDir::Files, QDir::Name);
    const QStringList pdf = eingang.filter(QRegularExpression(QStringLiteral("^\\{MV_\\d+\\}Angebot_.*\\.pdf$")));
    ASSERT_EQ(pdf.size(), 1) << eingang.join(QLatin1Char(' ')).toStdString() << " " << texte().toStdString();
    EXPECT_TRUE(eingang.contains(QString(pdf.first()).replace(QStringLiteral(".pdf"), QStringLiteral(".idx_dms"))))
        << eingang.join(QLatin1Char(' ')).toStdString();
}

// The invoice's filing tab has its structure: its folders show, and
// "Aktualisieren" reads them again instead of asking for a structure.
TEST_F(HaendeDokumente, DieDokuablageDerRechnungHatIhreStruktur)
{
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Rechnung")});
    auto* rechnung = fenster<TFRechnung>();
    ASSERT_NE(rechnung, nullptr);
    ersetzen(rechnung->edt_RechNr, QStringLiteral("36003"));
    taste(Qt::Key_Return);
    abwarten(rechnung);
    auto* leiste = rechnung->findChild<Tqv_ExtendedSideBar*>();
    ASSERT_NE(leiste, nullptr);
    const int reiter = leiste->pg_Seiten->indexOf(leiste->pnl_DokuAblage);
    ASSERT_GE(reiter, 0);
    klicken(leiste->pg_Seiten->tabBar(), leiste->pg_Seiten->tabBar()->tabRect(reiter).center());
    QTest::qWait(50);
    auto* ablage = qobject_cast<TFDokumentenArchiv*>(leiste->DokuAblage_Fenster());
    ASSERT_NE(ablage, nullptr);
    QStringList ordner;
    for (int i = 0; i < ablage->tvDokumente->topLevelItemCount(); ++i)
        ordner << ablage->tvDokumente->topLevelItem(i)->text(0);
    // each folder with the number of its documents
    ASSERT_EQ(ordner.size(), 2) << ordner.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ordner[0].startsWith(QStringLiteral("Allgemein"))) << ordner[0].toStdString();
    EXPECT_TRUE(ordner[1].startsWith(QStringLiteral("Rechnung"))) << ordner[1].toStdString();
    klicken(ablage->btnAktualisieren);
    for (const QString& t : m_boxen.texts())
        EXPECT_FALSE(t.contains(QStringLiteral("keine Dokumentenstruktur"))) << t.toStdString();
}

// The archiving dialog for loose files follows the record the user works
// on: back in the invoice's window after the article's, its target is the
// invoice's archive group again.
TEST_F(HaendeDokumente, DerArchivierdialogFolgtDemAktivenBeleg)
{
    const int gruppe = wert(QStringLiteral("select DMS_GRUPPE_NR from RECHKOPF where RECHNR = 36003")).toInt();
    ASSERT_GT(gruppe, 0);
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Rechnung")});
    auto* rechnung = fenster<TFRechnung>();
    ASSERT_NE(rechnung, nullptr);
    ersetzen(rechnung->edt_RechNr, QStringLiteral("36003"));
    taste(Qt::Key_Return);
    abwarten(rechnung);
    TFDMS_DokuArchiv* dms = archivReiter(rechnung);
    ASSERT_NE(dms, nullptr);
    reiterKlicken(dms->pc_Seiten, QStringLiteral("Archivieren ..."));
    hinrollen(dms->btn_Importieren);
    klicken(dms->btn_Importieren);
    auto* dialog = fenster<TFDMS_Dok_Archivieren>();
    ASSERT_NE(dialog, nullptr) << texte().toStdString();
    EXPECT_EQ(dialog->lbl_GruppenNr->text(), QString::number(gruppe));

    // the article's archive tab takes the dialog to a group of the article's
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Artikel")});
    auto* artikel = fenster<TFArtikel>();
    ASSERT_NE(artikel, nullptr);
    ersetzen(artikel->edt_Artikelnummer, QStringLiteral("WINKEL-40"));
    taste(Qt::Key_Return);
    abwarten(artikel);
    TFDMS_DokuArchiv* dmsArtikel = archivReiter(artikel);
    ASSERT_NE(dmsArtikel, nullptr);
    // the user picks the articles' master group as the target
    const QModelIndex stamm = zeile(dmsArtikel->tv_Dokumente, QStringLiteral("Artikel-Stamm"));
    ASSERT_TRUE(stamm.isValid());
    klicken(dmsArtikel->tv_Dokumente->viewport(), dmsArtikel->tv_Dokumente->visualRect(stamm).center());
    QTest::qWait(400);
    ASSERT_NE(dialog->lbl_GruppenNr->text(), QString::number(gruppe));

    // the invoice's button in the task bar makes it the active window again
    auto* leiste = qobject_cast<mv::comp::TwowTaskBar*>(haupt()->wowTaskBar_Moltrevo);
    ASSERT_NE(leiste, nullptr);
    mv::comp::TwowTaskBarButton* knopf = nullptr;
    for (mv::comp::TwowTaskBarButton* k : leiste->findChildren<mv::comp::TwowTaskBarButton*>())
        if (k->ItemIdx >= 0 && k->ItemIdx < leiste->FormCount() && leiste->Item(k->ItemIdx).Form == rechnung)
            knopf = k;
    ASSERT_NE(knopf, nullptr);
    klicken(knopf);
    QTest::qWait(50);
    EXPECT_EQ(dialog->lbl_GruppenNr->text(), QString::number(gruppe));
}

} // namespace
