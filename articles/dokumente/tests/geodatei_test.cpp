// The GEO file window opened the way the work plan opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include "articles/dokumente/fgeodatei.h"
#include "components/geoviewer/wowgeofileviewer.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/services/shellstart.h"

namespace {

QString geoSchreiben(const QTemporaryDir& dir, const char* name, int linien)
{
    QByteArray t = "P\r\n1\r\n0 0\r\nP\r\n2\r\n10 5\r\nP\r\n3\r\n0 5\r\n#~331\r\n";
    for (int i = 0; i < linien; ++i)
        t += "LIN\r\n1 0\r\n" + QByteArray::number(1 + i % 2) + " " + QByteArray::number(2 + i % 2) + "\r\n";
    t += "##~~\r\n";
    const QString pfad = dir.filePath(QLatin1String(name));
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(t);
    return pfad;
}

TGeoFileF* offenesFenster()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<TGeoFileF*>(w))
            return f;
    return nullptr;
}

} // namespace

TEST(GeoFileFenster, TheWorkPlanOpensTheFileOfItsArticleAndAnotherFileCanBeChosen)
{
    Formularregister().registrieren<TGeoFileF>(QStringLiteral("TGeoFileF"));
    QTemporaryDir dir;
    const QString erste = geoSchreiben(dir, "teil.geo", 1);
    const QString zweite = geoSchreiben(dir, "teil2.geo", 2);

    _GeoDatei_Anzeigen(erste, QStringLiteral("A-4711"));
    TGeoFileF* f = offenesFenster();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption(), QStringLiteral("GeoFile - Artikel: A-4711"));
    EXPECT_EQ(f->ed_GeoFile->text(), erste);
    EXPECT_EQ(f->wowGEOFileViewer->Filename(), erste);
    EXPECT_EQ(f->wowGEOFileViewer->Datei().Elemente().size(), 1u);

    // the edit's button: the dialog opens in the file's folder; a choice loads it
    QString startOrdner;
    _Datei_Dialog_Treiber_Setzen([&](QFileDialog& d) {
        startOrdner = d.directory().absolutePath();
        d.selectFile(zweite);
        return true;
    });
    f->btn_GeoFile->click();
    _Datei_Dialog_Treiber_Setzen(nullptr);
    EXPECT_EQ(startOrdner, dir.path());
    EXPECT_EQ(f->ed_GeoFile->text(), zweite);
    EXPECT_EQ(f->wowGEOFileViewer->Datei().Elemente().size(), 2u);

    // without an article the caption stays the window's own
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(offenesFenster(), nullptr) << "closing frees the window";
    _GeoDatei_Anzeigen(erste, QString());
    f = offenesFenster();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption(), QStringLiteral("GeoFile anzeigen"));
    f->close();
}
