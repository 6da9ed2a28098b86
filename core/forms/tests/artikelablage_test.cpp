// Articles dragged onto a position grid: which drags the grid takes, and
// that a drop hands the numbers to the document only after the drag.
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <stdexcept>

#include "core/forms/artikelablage.h"
#include "platform/vcl/screen.h"

namespace {

const QString kFormat = QStringLiteral("application/x-test-artikel");

struct Ablage {
    QWidget fenster;
    QWidget* raster = new QWidget(&fenster);
    bool frei = true;
    QList<QStringList> abgelegt;

    bool ereignis(QObject* o, QEvent* e)
    {
        return artikelablage::ereignis(
            o, e, raster, kFormat, &fenster, [this] { return frei; },
            [this](const QStringList& a) { abgelegt << a; });
    }
};

std::unique_ptr<QMimeData> daten(const char* format, const QString& inhalt)
{
    auto d = std::make_unique<QMimeData>();
    d->setText(inhalt);
    if (format)
        d->setData(QString::fromLatin1(format), inhalt.toUtf8());
    return d;
}

TEST(Artikelablage, TheGridTakesArticleDragsWhileTheDocumentTakesPositions)
{
    const struct {
        const char* fall;
        const char* format;   // the article format, another, none (plain text only)
        bool frei;
        bool aufsRaster;      // the event is the grid's (else another widget's)
        bool genommen;
    } faelle[] = {
        {"an article on a document taking positions", "application/x-test-artikel", true, true, true},
        {"the document takes no positions now", "application/x-test-artikel", false, true, false},
        {"plain text, no article", nullptr, true, true, false},
        {"another format", "application/x-test-anderes", true, true, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        Ablage a;
        a.frei = f.frei;
        const auto d = daten(f.format, QStringLiteral("A-1"));
        QDragEnterEvent hinein(QPoint(5, 5), Qt::CopyAction, d.get(), Qt::LeftButton, Qt::NoModifier);
        EXPECT_TRUE(a.ereignis(a.raster, &hinein));
        EXPECT_EQ(hinein.isAccepted(), f.genommen);
        QDropEvent ablegen(QPointF(5, 5), Qt::CopyAction, d.get(), Qt::LeftButton, Qt::NoModifier);
        EXPECT_TRUE(a.ereignis(a.raster, &ablegen));
        EXPECT_EQ(ablegen.isAccepted(), f.genommen);
        // handed over after the drag, not while it is dropped
        EXPECT_TRUE(a.abgelegt.isEmpty());
        mv::vcl::processMessages();
        EXPECT_EQ(a.abgelegt, f.genommen ? QList<QStringList>{{QStringLiteral("A-1")}} : QList<QStringList>());
    }

    // another widget's events and the grid's other events are left to the window
    Ablage a;
    const auto d = daten("application/x-test-artikel", QStringLiteral("A-1"));
    QDragEnterEvent hinein(QPoint(5, 5), Qt::CopyAction, d.get(), Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(a.ereignis(&a.fenster, &hinein));
    QEvent anderes(QEvent::FocusIn);
    EXPECT_FALSE(a.ereignis(a.raster, &anderes));
}

TEST(Artikelablage, TheNumbersOfADropReachTheDocumentOnce)
{
    // several numbers, one a line; blanks and empty lines are no article
    const auto mehrere = daten("application/x-test-artikel", QStringLiteral(" A-1 \r\n\r\nB-2\t\n  \n"));
    EXPECT_EQ(artikelablage::nummern(mehrere.get(), kFormat), (QStringList{QStringLiteral("A-1"), QStringLiteral("B-2")}));
    EXPECT_TRUE(artikelablage::nummern(nullptr, kFormat).isEmpty());

    // the format with nothing in it: refused
    Ablage leer;
    const auto nichts = daten("application/x-test-artikel", QStringLiteral(" \n"));
    QDropEvent ablegen(QPointF(5, 5), Qt::CopyAction, nichts.get(), Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(leer.ereignis(leer.raster, &ablegen));
    EXPECT_FALSE(ablegen.isAccepted());
    mv::vcl::processMessages();
    EXPECT_TRUE(leer.abgelegt.isEmpty());

    // the window closed before the drag ended: nothing is inserted
    bool gerufen = false;
    {
        QWidget fenster;
        QWidget* raster = new QWidget(&fenster);
        QDropEvent d(QPointF(5, 5), Qt::CopyAction, mehrere.get(), Qt::LeftButton, Qt::NoModifier);
        EXPECT_TRUE(artikelablage::ereignis(raster, &d, raster, kFormat, &fenster, [] { return true; },
                                            [&gerufen](const QStringList&) { gerufen = true; }));
    }
    mv::vcl::processMessages();
    EXPECT_FALSE(gerufen);

    // an error of the insertion is reported, never thrown into the event loop
    QStringList berichtet;
    mv::vcl::setExceptionHandler([&berichtet](const std::exception& e) { berichtet << QString::fromUtf8(e.what()); });
    QWidget fenster;
    QDropEvent d(QPointF(5, 5), Qt::CopyAction, mehrere.get(), Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(artikelablage::ereignis(&fenster, &d, &fenster, kFormat, &fenster, [] { return true; },
                                        [](const QStringList&) { throw std::runtime_error("Artikel gesperrt"); }));
    mv::vcl::processMessages();
    mv::vcl::setExceptionHandler(nullptr);
    EXPECT_EQ(berichtet, QStringList{QStringLiteral("Artikel gesperrt")});
}

} // namespace
