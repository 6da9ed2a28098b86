// A chart printed on a page: the labels stay whole and the texts keep their
// size to the page, however small the chart is on the screen; the preview
// is the modal window and paints the page.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include "components/diagramme/diagrammdruck.h"
#include "components/diagramme/saeulendiagramm.h"
#include "platform/vcl/modaltreiber.h"

namespace {

struct Wort {
    QString text;
    QRectF rahmen;
};

struct Seite {
    QSizeF groesse;
    QList<Wort> woerter;
    QStringList texte() const
    {
        QStringList l;
        for (const Wort& w : woerter)
            l << w.text;
        return l;
    }
};

// the words of the first page of a PDF file with their boxes (poppler's
// pdftotext), in points
Seite gelesen(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    Seite s;
    const auto seite = QRegularExpression(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"")).match(html);
    if (seite.hasMatch())
        s.groesse = QSizeF(seite.captured(1).toDouble(), seite.captured(2).toDouble());
    static const QRegularExpression wort(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = wort.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        s.woerter << Wort{m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
    }
    return s;
}

// twelve suppliers' bars, titled
void fuellen(TSaeulendiagramm& d)
{
    d.Reihen_Setzen({QStringLiteral("Bestellwert")}, Qt::blue);
    d.Titel_Setzen({QStringLiteral("Lieferantenstatistik")});
    for (int i = 1; i <= 12; ++i)
        d._Punkt_Hinzufuegen(QStringLiteral("Lieferant%1").arg(i, 2, 10, QLatin1Char('0')), {1000.0 * i});
}

} // namespace

TEST(Diagrammdruck, APagePrintKeepsTheLabelsWholeAndTheirSizeToThePage)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    // a chart as small on the screen as in a narrow window, and one never shown
    struct Fall {
        const char* name;
        QSize bildschirm;
        bool gezeigt;
    };
    for (const Fall& f : {Fall{"klein", QSize(260, 160), true}, Fall{"nie gezeigt", QSize(), false},
                          Fall{"breit und flach", QSize(1600, 220), true}}) {
        SCOPED_TRACE(f.name);
        QWidget fenster;
        auto* d = new TSaeulendiagramm(&fenster);
        fuellen(*d);
        if (f.gezeigt) {
            fenster.resize(f.bildschirm);
            d->setMinimumHeight(0);
            d->resize(f.bildschirm);
            fenster.show();
        }
        const QString pdf = ordner.filePath(QString::fromLatin1(f.name) + QStringLiteral(".pdf"));
        {
            QPrinter drucker(QPrinter::HighResolution);
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(pdf);
            drucker.setPageOrientation(QPageLayout::Landscape);
            _Diagrammseite_Drucken(&drucker, [d](QPainter& p, const QRectF& ziel) { d->Zeichnen(p, ziel); });
        }
        const Seite s = gelesen(pdf);
        ASSERT_GT(s.groesse.height(), 0) << "the page was written";
        const QStringList texte = s.texte();
        EXPECT_TRUE(texte.contains(QStringLiteral("Lieferantenstatistik")));
        for (int i = 1; i <= 12; ++i)
            EXPECT_TRUE(texte.contains(QStringLiteral("Lieferant%1").arg(i, 2, 10, QLatin1Char('0'))))
                << "label " << i << " whole on the page: " << texte.join(QLatin1Char(' ')).toStdString();
        double rechts = 0;
        for (const Wort& w : s.woerter) {
            // about 8 to 20 points on a page of 595: read like a chart on the screen
            const double anteil = w.rahmen.height() / s.groesse.height();
            EXPECT_GT(anteil, 0.008) << w.text.toStdString();
            EXPECT_LT(anteil, 0.04) << w.text.toStdString();
            // not stretched: as high as a word of that length is wide, give or take
            EXPECT_LT(w.rahmen.height(), w.rahmen.width() * 1.5) << w.text.toStdString();
            rechts = std::max(rechts, w.rahmen.right());
        }
        EXPECT_GT(rechts, s.groesse.width() * 0.75) << "the chart fills the page";
    }
}

TEST(Diagrammdruck, ThePreviewIsTheModalWindowAndPaintsThePage)
{
    TSaeulendiagramm d;
    fuellen(d);
    int gemalt = 0;
    QRectF flaeche;
    bool gesehen = false;
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& f) {
        gesehen = true;
        auto* v = qobject_cast<TFDiagrammVorschau*>(&f);
        ASSERT_NE(v, nullptr) << f.className().toStdString();
        EXPECT_EQ(v->caption(), QStringLiteral("Grafik drucken"));
        EXPECT_EQ(v->Vorschau->pageCount(), 1);
        EXPECT_GE(gemalt, 1) << "the page is painted when the preview shows";
        EXPECT_EQ(v->Drucker()->pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_GT(flaeche.width(), flaeche.height());
        const int vorher = gemalt;
        v->act_Hochformat->trigger();
        EXPECT_GT(gemalt, vorher) << "turned, painted anew";
        EXPECT_LT(flaeche.width(), flaeche.height());
        v->act_Schliessen->trigger();
    });
    _Vorschau_Drucken(nullptr, QStringLiteral("Grafik drucken"), [&](QPainter& p, const QRectF& ziel) {
        ++gemalt;
        flaeche = ziel;
        d.Zeichnen(p, ziel);
    });
    EXPECT_TRUE(gesehen);
}
