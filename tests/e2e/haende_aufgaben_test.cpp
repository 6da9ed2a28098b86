// The task list as two users meet it, through the user's hands: the demo
// user DEMO creates tasks in the task editor, the warehouse user LAGER
// logs in afterwards and opens his list. The demo firm names LAGER the
// deputy of DEMO from the installation's day for fifteen days, so a task
// DEMO sets for himself is LAGER's as well while it is due in those days,
// and no longer when it is due later.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "communication/tasks/fenster/faufgabedetail.h"
#include "communication/tasks/fenster/faufgaben.h"
#include "components/grid/dbgrid.h"
#include "core/main/haupt.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/form.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;

class AufgabenHaende : public mv::e2e::Installation {
protected:
    // the program started as that user up to the shown main window, the
    // previous start ended first
    void startenAls(const QString& benutzer, const QString& passwort)
    {
        beenden();
        QDir(m_ordner).mkpath(QStringLiteral("User/") + benutzer);
        m_programm = std::make_unique<TProgramm>();
        const auto e = m_programm->Starten({QStringLiteral("/U") + benutzer, QStringLiteral("/P") + passwort,
                                            QStringLiteral("/INI") + m_ini,
                                            QStringLiteral("/MUTEXE2E%1").arg(getpid())});
        ASSERT_EQ(e, TProgramm::Ergebnis::Laeuft) << texte().toStdString();
        haupt()->show();
        mv::vcl::processMessages();
    }

    void beenden()
    {
        if (!m_programm)
            return;
        haupt()->Beenden_Ohne_Rueckfrage = true;
        m_programm->Beenden();
        mv::vcl::processMessages();
        m_programm.reset();
    }

    // the task list: the one the start opened, else through its menu entry
    TFAufgaben* aufgabenliste()
    {
        if (auto* f = fenster<TFAufgaben>(); f && f->isVisible())
            return f;
        menue({QStringLiteral("Fertigung"), QStringLiteral("Aufgaben/Termine")});
        return fenster<TFAufgaben>();
    }
};

// the texts of a grid's tasks
QStringList gezeigt(mv::comp::TwowCustomDBGrid* g)
{
    QStringList l;
    for (const QString& t : {QStringLiteral("Angebot Hausmann nachfassen"), QStringLiteral("Urlaubsplanung"),
                             QStringLiteral("Inventur Regal 3")})
        if (zeileMit(g, QStringLiteral("AUFGABE_TEXT"), t) >= 0)
            l << t;
    return l;
}

struct Fall {
    const char* text;
    const char* empfaenger;
    int tage;                // due in that many days, at ten
    bool demoSieht, lagerSieht;
};

// DEMO's own tasks within and after the deputy period and one for LAGER
const Fall kFaelle[] = {
    {"Angebot Hausmann nachfassen", "DEMO", 2, true, true},
    {"Urlaubsplanung", "DEMO", 20, true, false},
    {"Inventur Regal 3", "LAGER", 2, false, true},
};

TEST_F(AufgabenHaende, LagerSiehtVonDemosAufgabenNurDieSeinerVertretung)
{
    startenAls(QStringLiteral("DEMO"), QStringLiteral("demo"));
    TFAufgaben* liste = aufgabenliste();
    ASSERT_NE(liste, nullptr);
    for (const Fall& fall : kFaelle) {
        SCOPED_TRACE(fall.text);
        bool editor = false;
        m_dialog = [&](mv::vcl::Form& f) {
            auto* e = qobject_cast<TFAufgabeDetail*>(&f);
            if (!e) {
                f.setModalResult(mv::vcl::mrCancel);
                return;
            }
            editor = true;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(e));
            const QDate tag = QDate::currentDate().addDays(fall.tage);
            eingeben(e->edTermin, tag.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 10:00"));
            if (QLatin1String(fall.empfaenger) != QLatin1String("DEMO")) {
                // the recipient chosen in the list the click opens, with the
                // arrow keys and Enter
                klicken(e->cbEmpfaenger);
                const int i = e->cbEmpfaenger->findText(QLatin1String(fall.empfaenger));
                EXPECT_GE(i, 0);
                EXPECT_TRUE(e->cbEmpfaenger->view()->isVisible());
                for (int n = e->cbEmpfaenger->currentIndex(); n < i; ++n)
                    taste(Qt::Key_Down);
                taste(Qt::Key_Return);
                EXPECT_EQ(e->cbEmpfaenger->currentText(), QLatin1String(fall.empfaenger));
            }
            klicken(e->mmAufgabeText);
            tippen(QLatin1String(fall.text));
            klicken(e->btn_Speichern);
            klicken(e->btn_Schliessen);
        };
        klicken(liste->btn_Neu);
        m_dialog = nullptr;
        ASSERT_TRUE(editor) << texte().toStdString();
        EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFGABEN where ABSENDER = 'DEMO' and EMPFAENGER = '%1' "
                                      "and cast(TERMIN as date) = '%2' and AUFGABE_TEXT containing '%3'")
                           .arg(QLatin1String(fall.empfaenger),
                                QDate::currentDate().addDays(fall.tage).toString(Qt::ISODate),
                                QLatin1String(fall.text)))
                      .toInt(),
                  1)
            << texte().toStdString();
    }
    const QStringList demo = gezeigt(liste->grd_Liste) + gezeigt(liste->grdNeu);

    for (const Fall& fall : kFaelle)
        EXPECT_EQ(demo.contains(QLatin1String(fall.text)), fall.demoSieht)
            << fall.text << ": " << demo.join(QStringLiteral(", ")).toStdString();

    // LAGER's list as the start opens it (he has tasks due) and as the menu
    // entry opens it after he closed it
    startenAls(QStringLiteral("LAGER"), QStringLiteral("lager"));
    for (const bool ueberMenue : {false, true}) {
        SCOPED_TRACE(ueberMenue ? "Menü" : "Start");
        if (ueberMenue) {
            QPointer<TFAufgaben> offen(fenster<TFAufgaben>());
            if (offen)
                schliessenKlicken(offen);
            ASSERT_TRUE(QTest::qWaitFor([&] { return offen.isNull() || !offen->isVisible(); }));
            menue({QStringLiteral("Fertigung"), QStringLiteral("Aufgaben/Termine")});
        }
        liste = fenster<TFAufgaben>();
        ASSERT_TRUE(liste && liste->isVisible());
        EXPECT_EQ(liste->cbFuer->currentText(), QStringLiteral("LAGER"));
        const QStringList lager = gezeigt(liste->grd_Liste) + gezeigt(liste->grdNeu);
        for (const Fall& fall : kFaelle)
            EXPECT_EQ(lager.contains(QLatin1String(fall.text)), fall.lagerSieht)
                << fall.text << ": " << lager.join(QStringLiteral(", ")).toStdString();
    }
}

} // namespace
