// The form lock: its control-type table, the start-up release, the lock
// list, the request queue with its notice and the switching of a form's
// controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "components/formlock/wowformlock.h"
#include "components/formlock/wowformlock2.h"

using namespace mv::comp;

namespace {
void warten(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
} // namespace

TEST(FormLock, ControlTypesAreSortedAndFoundByName)
{
    TComponentTypes t;
    ASSERT_EQ(t.Count(), 21);
    for (int i = 1; i < t.Count(); ++i)
        EXPECT_LT(QString::compare(t.Items(i - 1).TypeName, t.Items(i).TypeName), 0);
    EXPECT_EQ(t.ActionOf(QStringLiteral("TEdit")), TSperrAktion::saReadOnly);
    EXPECT_EQ(t.ActionOf(QStringLiteral("TButton")), TSperrAktion::saEnabled);
    EXPECT_EQ(t.ActionOf(QStringLiteral("TwwDBGrid")), TSperrAktion::saNone);
    t.Add(QStringLiteral("TwwDBGrid"), TSperrAktion::saVisible);
    EXPECT_EQ(t.ActionOf(QStringLiteral("TwwDBGrid")), TSperrAktion::saVisible);
    const int i = t.Add(QString());
    EXPECT_EQ(t.DisplayName(i), QStringLiteral("Type - ") + QString::number(i));
    t.SetTypeName(i, QStringLiteral("AAA"));
    EXPECT_EQ(t.Items(0).TypeName, QStringLiteral("AAA"));
}

TEST(FormLock, UnlockAllOnceAfterStartUp)
{
    TwowSrvFormLock s;
    s.UserID = QStringLiteral("MEIER");
    s.UniqueID = 4711;
    int aufrufe = 0;
    QString id, user;
    s.OnUnlockAll = [&](QObject*, const QString& u, const QString& usr) {
        ++aufrufe;
        id = u;
        user = usr;
    };
    EXPECT_TRUE(s.TimerActive());
    EXPECT_EQ(s.TimerInterval(), 200);
    warten(450);
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(id, QStringLiteral("4711"));
    EXPECT_EQ(user, QStringLiteral("MEIER"));
    EXPECT_FALSE(s.TimerActive());
    EXPECT_EQ(s.TimerInterval(), 1000);
}

TEST(FormLock, LockListAndCheckEvent)
{
    TwowSrvFormLock s;
    s.UserID = QStringLiteral("MEIER");
    QString von;
    EXPECT_FALSE(s.CheckLock(QStringLiteral("AUFTRAG"), QStringLiteral("4711"), von));
    s.UserID = QStringLiteral("SCHULZ");
    EXPECT_TRUE(s.CheckLock(QStringLiteral("AUFTRAG"), QStringLiteral("4711"), von));
    EXPECT_EQ(von, QStringLiteral("MEIER"));
    s.Unlock(QStringLiteral("AUFTRAG"), QStringLiteral("4711"));
    EXPECT_FALSE(s.CheckLock(QStringLiteral("AUFTRAG"), QStringLiteral("4711"), von));

    QStringList genommen;
    s.OnCheckDataset = [](QObject*, const QString&, const QString& wert, const QString&, const QString&, bool& lock,
                          QString& by) {
        lock = wert == QLatin1String("1");
        by = lock ? QStringLiteral("DB") : QString();
    };
    s.OnLockDataset = [&](QObject*, const QString& ident, const QString& wert, const QString&, const QString&) {
        genommen << ident + QLatin1Char(':') + wert;
    };
    EXPECT_TRUE(s.CheckLock(QStringLiteral("KUNDE"), QStringLiteral("1"), von));
    EXPECT_EQ(von, QStringLiteral("DB"));
    EXPECT_FALSE(s.CheckLock(QStringLiteral("KUNDE"), QStringLiteral("2"), von));
    EXPECT_EQ(genommen, QStringList{QStringLiteral("KUNDE:2")});
}

TEST(FormLock, ControlsSwitchByTheirType)
{
    TwowSrvFormLock s;
    QWidget form;
    auto* edit = new QLineEdit(&form);
    edit->setObjectName(QStringLiteral("edtName"));
    auto* knopf = new QPushButton(&form);
    knopf->setObjectName(QStringLiteral("btnSpeichern"));
    auto* frei = new QPushButton(&form);
    frei->setObjectName(QStringLiteral("btnSchliessen"));
    auto* memo = new QPlainTextEdit(&form);
    memo->setObjectName(QStringLiteral("memBemerkung"));
    TwowCliFormLock lock(&form);
    EXPECT_THROW(lock.SetState(0), std::runtime_error);
    lock.SrvFormLock = &s;
    lock.Exclusions << QStringLiteral("btnSchliessen");
    lock.SetState(0);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_FALSE(knopf->isEnabled());
    EXPECT_TRUE(frei->isEnabled());
    EXPECT_TRUE(memo->isReadOnly());
    lock.SetState(3);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(knopf->isEnabled());
    // a component kept out of the locked state 1
    lock.ComponentFlags.insert(QStringLiteral("edtName"), 0x1);
    lock.SetState(1);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_FALSE(knopf->isEnabled());
}

TEST(FormLock, AWaitingFormIsToldWhenTheRecordIsFree)
{
    TwowSrvFormLock s;
    s.UserID = QStringLiteral("MEIER");
    QString von;
    s.CheckLock(QStringLiteral("AUFTRAG"), QStringLiteral("4711"), von);
    QWidget form;
    auto* knopf = new QPushButton(&form);
    knopf->setObjectName(QStringLiteral("btnSpeichern"));
    TwowCliFormLock lock(&form);
    lock.SrvFormLock = &s;
    lock.SetState(0);
    s.AddRequest(QStringLiteral("AUFTRAG"), QStringLiteral("4711"), &lock);
    warten(450);
    EXPECT_EQ(s.RequestCount(), 1);  // still held
    s.Unlock(QStringLiteral("AUFTRAG"), QStringLiteral("4711"));
    warten(1200);
    EXPECT_EQ(s.RequestCount(), 0);
    EXPECT_TRUE(knopf->isEnabled());
    EXPECT_EQ(lock.State(), 3);
    TFCliFormNotify* hinweis = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* n = qobject_cast<TFCliFormNotify*>(w))
            hinweis = n;
    }
    ASSERT_NE(hinweis, nullptr);
    EXPECT_EQ(hinweis->memMeldung->toPlainText(),
              QStringLiteral("AUFTRAG 4711 steht nun zur Bearbeitung zur Verfügung."));
    EXPECT_EQ(hinweis->size(), QSize(274, 124));
    hinweis->Clicked();
    EXPECT_TRUE(hinweis->SlidingUp());
    hinweis->close();
}

TEST(FormLock, NoticeSlidesDownThenUpAndCloses)
{
    QWidget form;
    QPointer<TFCliFormNotify> n = new TFCliFormNotify(QStringLiteral("X"), &form, QRect(0, 0, 800, 600));
    n->tmrSlide->stop();
    EXPECT_EQ(n->y(), -124);
    for (int i = 0; i < 20; ++i)
        n->Step();
    EXPECT_EQ(n->y(), 0);
    n->Clicked();
    n->tmrSlide->stop();
    for (int i = 0; i < 14 && n; ++i)
        n->Step();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(n.isNull());
}
