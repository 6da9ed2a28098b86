// The pictures of the user guide, taken from the installed program with the
// demo firm: each window of bilder.h opened through its menu path as DEMO,
// shown in the main window and written as PNG (a palette of 256 colours,
// strongest compression). MV_BILDER_ORDNER names the folder
// (scripts/bilder.sh: docs/guide/bilder of the checkout); without it they
// go to the test's own folder. Each window must open without a problem
// report, so a renamed menu entry or a broken window fails here, and a
// window given a document must show it (not an empty, greyed window).
//
// Beside it, without a program: the guide and the README name only pictures
// made here, every link between the pages leads to a page or picture that
// exists, and every picture made is shown on a page.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTextEdit>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/main/haupt.h"
#include "platform/vcl/screen.h"
#include "tests/e2e/bilder.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

const QString kQuelle = QDir(QStringLiteral(MV_QUELLE)).absolutePath();

QString lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// the pages: README.md and every page below docs/
QStringList seiten()
{
    QStringList out{kQuelle + QStringLiteral("/README.md")};
    QDirIterator it(kQuelle + QStringLiteral("/docs"), {QStringLiteral("*.md")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

// the targets of a page's relative links and pictures ("](ziel)"), without
// an anchor
QStringList verweise(const QString& text)
{
    static const QRegularExpression link(QStringLiteral(R"(\]\(([^)\s]+)\))"));
    QStringList out;
    for (auto it = link.globalMatch(text); it.hasNext();) {
        QString ziel = it.next().captured(1);
        if (ziel.contains(QLatin1String("://")) || ziel.startsWith(QLatin1Char('#')) || ziel.startsWith(QLatin1String("mailto:")))
            continue;
        ziel = ziel.section(QLatin1Char('#'), 0, 0);
        out << ziel;
    }
    return out;
}

// a picture in the checkout's small form: 256 colours (the windows have
// few), the strongest compression
bool schreiben(const QImage& bild, const QString& datei)
{
    const QImage klein = bild.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QImageWriter w(datei, "png");
    w.setQuality(0);
    return w.write(klein);
}

// whether the window shows the text (blanks around it ignored) in a field,
// a label or a list a user can read: shown and not greyed out
bool zeigt(QWidget* fenster, const QString& text)
{
    const QString t = text.trimmed();
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(fenster) || !w->isEnabled())
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->text().trimmed() == t)
            return true;
        if (auto* l = qobject_cast<QLabel*>(w); l && l->text().contains(t))
            return true;
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->currentText().trimmed() == t)
            return true;
        if (auto* m = qobject_cast<QPlainTextEdit*>(w); m && m->toPlainText().contains(t))
            return true;
        if (auto* m = qobject_cast<QTextEdit*>(w); m && m->toPlainText().contains(t))
            return true;
        if (auto* g = qobject_cast<mv::comp::TwowCustomDBGrid*>(w))
            for (int i = 0; i < g->Columns().Count(); ++i)
                if (const mv::comp::TwowDBGridColumn* c = g->Columns().Items(i);
                    c && c->Visible() && mv::e2e::haende::zeileMit(g, c->FieldName(), t) >= 0)
                    return true;
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
            for (int z = 0; z < v->model()->rowCount(); ++z)
                for (int s = 0; s < v->model()->columnCount(); ++s)
                    if (v->model()->index(z, s).data().toString().trimmed() == t)
                        return true;
    }
    return false;
}

class Bilder : public mv::e2e::Installation {
protected:
    QString ordner() const
    {
        const QString gegeben = qEnvironmentVariable("MV_BILDER_ORDNER");
        const QString o = gegeben.isEmpty() ? m_ordner + QStringLiteral("/bilder") : gegeben;
        QDir().mkpath(o);
        return o;
    }

    // the window the entry opened: the newest shown form but the main window
    // (a window of its own or in the work area, not a form embedded in it)
    mv::vcl::Form* neuestesFenster(const QList<mv::vcl::Form*>& vorher) const
    {
        const QList<mv::vcl::Form*> alle = mv::vcl::Screen::instance().forms();
        for (auto it = alle.rbegin(); it != alle.rend(); ++it)
            if (*it != haupt() && (*it)->isVisible() && !vorher.contains(*it)
                && ((*it)->mdiSubWindow() || (*it)->isWindow()))
                return *it;
        return nullptr;
    }
};

TEST_F(Bilder, JedesBildDesLeitfadensAusDemLaufendenProgramm)
{
    // the installation names this program as its current one: the pictures
    // show no notice of a newer version (it compares the running program's
    // name with MV_EXE_AKTUELL)
    {
        QString text = lesen(m_ini);
        text.replace(QRegularExpression(QStringLiteral("(?m)^MV_EXE_AKTUELL=.*$")),
                     QStringLiteral("MV_EXE_AKTUELL=") + QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        QFile f(m_ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    starten();
    ASSERT_NE(haupt(), nullptr);
    const QString ziel = ordner();
    QStringList fehlend;
    for (const mv::e2e::Bild& b : mv::e2e::bilder()) {
        SCOPED_TRACE(b.datei.toStdString());
        const QString datei = QDir(ziel).filePath(b.datei);
        QFile::remove(datei);
        // a modal window is taken while it is shown, then cancelled
        bool modal = false;
        m_dialog = [&](mv::vcl::Form& f) {
            if (!modal) {
                modal = true;
                mv::vcl::processMessages();
                EXPECT_TRUE(schreiben(f.grab().toImage(), datei));
            }
            f.setModalResult(mv::vcl::mrCancel);
        };
        const QList<mv::vcl::Form*> vorher = mv::vcl::Screen::instance().forms();
        if (!b.menue.isEmpty()) {
            // an entry the user does not see is no window of the guide
            QAction* a = menuepunkt(b.menue);
            if (!a || !a->isVisible()) {
                fehlend << b.datei + QStringLiteral(": Menüpunkt nicht sichtbar");
                continue;
            }
            menue(b.menue);
        }
        if (!modal) {
            mv::vcl::Form* f = neuestesFenster(vorher);
            if (!b.menue.isEmpty() && !f) {
                fehlend << b.datei + QStringLiteral(": kein Fenster");
                continue;
            }
            if (f && !b.eigeneGroesse) {
                if (QMdiSubWindow* sub = f->mdiSubWindow())
                    sub->showMaximized();
                else
                    f->showMaximized();
            }
            if (f && !b.nummer.isEmpty()) {
                QLineEdit* feld = f->findChild<QLineEdit*>(b.feld);
                if (!feld) {
                    fehlend << b.datei + QStringLiteral(": kein Nummernfeld");
                } else {
                    feld->setText(b.nummer);
                    mv::vcl::sendKeyClick(feld, Qt::Key_Return);
                }
            }
            mv::vcl::processMessages();
            if (f && !b.zeigt.isEmpty() && !zeigt(f, b.zeigt))
                fehlend << b.datei + QStringLiteral(": zeigt nicht \"%1\"").arg(b.zeigt);
            QWidget* bild = f && !f->mdiSubWindow() ? static_cast<QWidget*>(f) : haupt();
            EXPECT_TRUE(schreiben(bild->grab().toImage(), datei));
        }
        m_dialog = nullptr;
        fensterSchliessen();
        if (!QFileInfo(datei).size())
            fehlend << b.datei;
    }
    EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(QStringLiteral(", ")).toStdString();
}

// Every menu path a page names in bold ("**Verkauf › Rechnungsübersicht**")
// leads to an entry or a menu of the running program, as it is spelt there.
TEST_F(Bilder, DieSeitenNennenMenuepfadeDesProgramms)
{
    starten();
    ASSERT_NE(haupt(), nullptr);
    QSet<QString> vorhanden;
    QSet<QString> oben;
    for (const auto& [pfad, a] : alleMenuepunkte()) {
        if (!a->isVisible())
            continue;
        oben.insert(pfad.first());
        for (qsizetype n = 1; n <= pfad.size(); ++n)
            vorhanden.insert(pfad.mid(0, n).join(QStringLiteral(" › ")));
    }
    const QRegularExpression fett(QStringLiteral("\\*\\*([^*]+? › [^*]+?)\\*\\*"));
    QStringList falsch;
    for (const QString& seite : seiten()) {
        // a path may wrap at the end of a line
        const QString text = lesen(seite).replace(QRegularExpression(QStringLiteral("\\s*\\n\\s*")), QStringLiteral(" "));
        for (auto m = fett.globalMatch(text); m.hasNext();) {
            const QString pfad = m.next().captured(1).trimmed();
            if (oben.contains(pfad.section(QStringLiteral(" › "), 0, 0)) && !vorhanden.contains(pfad))
                falsch << QDir(kQuelle).relativeFilePath(seite) + QStringLiteral(": ") + pfad;
        }
    }
    EXPECT_TRUE(falsch.isEmpty()) << falsch.join(QLatin1Char('\n')).toStdString();
}

TEST(Leitfaden, SeitenNennenNurBilderDesSkriptsUndVerweisenAufVorhandenes)
{
    QSet<QString> gemacht;
    for (const mv::e2e::Bild& b : mv::e2e::bilder())
        gemacht.insert(b.datei);
    const QString bilderOrdner = QDir::cleanPath(kQuelle + QStringLiteral("/docs/guide/bilder"));
    QStringList fremd, tot;
    QSet<QString> gezeigt;
    const QStringList alle = seiten();
    ASSERT_GT(alle.size(), 1);
    for (const QString& seite : alle) {
        const QDir hier = QFileInfo(seite).absoluteDir();
        const QString name = QDir(kQuelle).relativeFilePath(seite);
        for (const QString& v : verweise(lesen(seite))) {
            const QString pfad = QDir::cleanPath(hier.absoluteFilePath(v));
            if (QFileInfo(pfad).absolutePath() == bilderOrdner) {
                const QString bild = QFileInfo(pfad).fileName();
                gezeigt.insert(bild);
                if (!gemacht.contains(bild))
                    fremd << name + QStringLiteral(": ") + v;
            }
            if (!QFileInfo::exists(pfad))
                tot << name + QStringLiteral(": ") + v;
        }
    }
    EXPECT_TRUE(fremd.isEmpty()) << "Bilder, die scripts/bilder.sh nicht macht:\n"
                                 << fremd.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(tot.isEmpty()) << "Verweise ins Leere:\n" << tot.join(QLatin1Char('\n')).toStdString();
    QStringList ungezeigt;
    for (const QString& b : gemacht)
        if (!gezeigt.contains(b))
            ungezeigt << b;
    EXPECT_TRUE(ungezeigt.isEmpty()) << "Bilder auf keiner Seite: " << ungezeigt.join(QStringLiteral(", ")).toStdString();
}

} // namespace
