// The user's hands in this area's windows: clicks, keys and drags on the
// real widgets of the program as the demo user starts it.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QWheelEvent>
#include <QAction>
#include <QDir>
#include <QFile>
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
#include "documents/archive/fenster/fdokuarchiv.h"
#include "documents/archive/fenster/seitenleiste.h"
#include "invoicing/rechnung/frechnung.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;

const QString kQuelle = QDir(QStringLiteral(MV_QUELLE)).absolutePath();

class HaendeDokumente : public mv::e2e::Installation {
protected:
    QString texte() const
    {
        QStringList l = m_boxen.texts();
        for (const mv::e2e::Problem& p : m_probleme)
            l << p.text();
        return l.join(QStringLiteral(" | "));
    }

    static void reiterKlicken(QTabWidget* t, const QString& text)
    {
        for (int i = 0; i < t->count(); ++i)
            if (t->tabText(i) == text) {
                hinrollen(t->tabBar());
                klicken(t->tabBar(), t->tabBar()->tabRect(i).center());
                return;
            }
        ADD_FAILURE() << "kein Reiter " << text.toStdString();
    }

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
    ASSERT_TRUE(erreichbar(seite->pc_Seiten));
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
    hinrollen(einstellungen->btn_DatenSpeichern);
    klicken(einstellungen->btn_DatenSpeichern);
    EXPECT_EQ(wert(QStringLiteral("select PRUEFINTERVALL from SYSTEM_EMAIL_EINSTELLUNGEN")).toInt(), 25)
        << texte().toStdString();
    EXPECT_TRUE(m_probleme.isEmpty()) << texte().toStdString();
}

} // namespace
