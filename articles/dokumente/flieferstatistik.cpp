/*
 * Evaluates the deliveries of one article by month or by year and shows them as a grid and a bar
 * chart. _Laden() just notes the article and drops results of another one; the query runs when the
 * user asks for it, from _Lieferstatistik_Anzeigen() down to auswerten(). There the grid shows the
 * open query itself, while the chart gets a copy of the rows. The query stays open afterwards
 * because the grid and CSV_Export() use it, until leeren(), an error or doDestroy() closes it.
 */
#include "articles/dokumente/flieferstatistik.h"

#include <QAction>
#include <QKeySequence>
#include <QLocale>
#include <algorithm>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "components/diagramme/diagrammdruck.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {
const QString kTitelLeer = QStringLiteral("Auswertung ...");
}

TLieferstatistikGrafik::TLieferstatistikGrafik(QWidget* eltern) : QWidget(eltern), m_titel(kTitelLeer)
{
    setMinimumHeight(160);
}

void TLieferstatistikGrafik::Setzen(const QString& titel, const QList<TLieferstatistikZeile>& balken)
{
    // The chart keeps its own copy of the bars, so it can repaint after the query is closed.
    // update() schedules the repaint and does not paint at once.
    m_titel = titel;
    m_balken = balken;
    update();
}

void TLieferstatistikGrafik::Leeren()
{
    Setzen(kTitelLeer, {});
}

// Draws the title, then one bar per row, scaled so that the largest quantity fills the height
// between oben and unten. Without bars the title stands alone.
void TLieferstatistikGrafik::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QFontMetrics fm(font());
    p.drawText(QRect(0, 4, width(), fm.height()), Qt::AlignHCenter, m_titel);
    if (m_balken.isEmpty())
        return;
    double max = 0;
    for (const auto& b : m_balken)
        max = std::max(max, b.Liefermenge);
    // If no quantity is above 0, a maximum of 1 avoids a division by zero below, and zero
    // quantities become bars without height.
    if (max <= 0)
        max = 1;
    // Three text lines stay free at the top for the title and the number above the tallest bar,
    // two at the bottom for the labels.
    const int oben = fm.height() * 3;
    const int unten = height() - fm.height() * 2;
    // Each bar gets an equal slot: 620 pixels and 12 bars give 600 / 12 = 50, of which the bar
    // takes 37 after a gap of 6. With very many bars the minimum of 4 pixels applies, and the last
    // ones can run past the right edge.
    const int breite = std::max(4, (width() - 20) / int(m_balken.size()));
    for (int i = 0; i < m_balken.size(); ++i) {
        const auto& b = m_balken.at(i);
        // With 300 pixels between oben and unten and a maximum of 200, a quantity of 100 gets 150
        // pixels. The bar grows upwards from unten.
        const int h = int((unten - oben) * b.Liefermenge / max);
        const QRect r(10 + i * breite + breite / 8, unten - h, breite * 3 / 4, h);
        // Steps of 47 degrees give neighbouring bars clearly different hues; bar index 8 wraps
        // round from 376 to 16.
        p.fillRect(r, QColor::fromHsv((i * 47) % 360, 160, 220));
        p.drawRect(r);
        // The text area is 10 pixels wider than the bar on both sides, because a number is often
        // wider than a narrow bar.
        p.drawText(QRect(r.left() - 10, r.top() - fm.height() - 2, r.width() + 20, fm.height()), Qt::AlignHCenter,
                   QLocale().toString(b.Liefermenge));
        p.drawText(QRect(r.left() - 10, unten + 2, r.width() + 20, fm.height()), Qt::AlignHCenter, b.Beschriftung());
    }
}

TFArtikel_Lieferstatistik::TFArtikel_Lieferstatistik(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FArtikel_Lieferstatistik"));
    ta_View = fensterbau::transaktion(this, "ta_View");
    qry_Lieferstatistik = benannt(new mv::db::Query(this), "qry_Lieferstatistik");
    qry_Lieferstatistik->setTransaction(ta_View);
    ds_Lieferstatistik = benannt(new mv::db::DataSource(this), "ds_Lieferstatistik");
    ds_Lieferstatistik->setDataSet(qry_Lieferstatistik);

    auto* haupt = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    rb_Monatlich = benannt(new QRadioButton(QStringLiteral("Auswertung monatlich"), this), "rb_Monatlich");
    rb_Jaehrlich = benannt(new QRadioButton(QStringLiteral("Auswertung jährlich"), this), "rb_Jaehrlich");
    // Both radio buttons have the same parent and so exclude each other; asking one of them is
    // enough to know the choice.
    rb_Monatlich->setChecked(true);
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Aktualisieren->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
    btn_GrafikDrucken = mv::vcl::button(this, QStringLiteral("btn_GrafikDrucken"), QStringLiteral("Grafik drucken"));
    zeile->addWidget(rb_Monatlich);
    zeile->addWidget(rb_Jaehrlich);
    zeile->addStretch(1);
    zeile->addWidget(btn_Aktualisieren);
    zeile->addWidget(btn_GrafikDrucken);
    haupt->addLayout(zeile);
    auto* teiler = new QSplitter(this);
    grd_Lieferstatistik = benannt(new mv::comp::TwowDBGrid(teiler), "grd_Lieferstatistik");
    _Raster_Einrichten(grd_Lieferstatistik, ds_Lieferstatistik,
                       {{QStringLiteral("LIEFERMENGE"), QStringLiteral("Liefer-~menge")},
                        {QStringLiteral("MONAT"), QStringLiteral("Monat")},
                        {QStringLiteral("JAHR"), QStringLiteral("Jahr")}});
    grd_Lieferstatistik->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grd_Lieferstatistik, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // exec() returns after the menu has closed, so the menu can live on the stack.
        QMenu m;
        m.addAction(QStringLiteral("CSV-Export"), this, &TFArtikel_Lieferstatistik::CSV_Export);
        m.exec(grd_Lieferstatistik->mapToGlobal(p));
    });
    cht_Lieferstatistik = benannt(new TLieferstatistikGrafik(teiler), "cht_Lieferstatistik");
    teiler->setStretchFactor(1, 2);
    haupt->addWidget(teiler, 1);
    connect(btn_Aktualisieren, &QPushButton::clicked, this, &TFArtikel_Lieferstatistik::_Lieferstatistik_Anzeigen);
    connect(btn_GrafikDrucken, &QPushButton::clicked, this, &TFArtikel_Lieferstatistik::Grafik_Drucken);
}

TFArtikel_Lieferstatistik::~TFArtikel_Lieferstatistik() = default;

void TFArtikel_Lieferstatistik::doDestroy()
{
    // The query is closed before its transaction is finished, and both before the base class
    // clean-up.
    qry_Lieferstatistik->close();
    fensterbau::abschliessen(ta_View);
    TFQuorForm_MV::doDestroy();
}

void TFArtikel_Lieferstatistik::leeren()
{
    qry_Lieferstatistik->close();
    cht_Lieferstatistik->Leeren();
}

void TFArtikel_Lieferstatistik::_Laden(const QString& artikelNr, QObject*, const QVariantMap&)
{
    // the list and bars belong to the article they were evaluated for
    if (artikelNr.trimmed().isEmpty() || artikelNr != m_artikelNr)
        leeren();
    // Nothing is queried here. Loading the same article again keeps its list and bars, and with an
    // empty number _Lieferstatistik_Anzeigen() returns at once.
    m_artikelNr = artikelNr.trimmed();
}

void TFArtikel_Lieferstatistik::_Lieferstatistik_Anzeigen()
{
    if (m_artikelNr.isEmpty())
        return;
    {
        // The inner block ends the wait cursor before the message box below can open.
        mv::vcl::WaitCursor sanduhr;
        if (rb_Jaehrlich->isChecked())
            _LieferstatistikJaehrlich();
        else
            _LieferstatistikMonatlich();
    }
    if (!qry_Lieferstatistik->active() || qry_Lieferstatistik->isEmpty())
        mv::vcl::messageDlg(artikeldoku::keineLieferungenText(m_artikelNr), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
}

void TFArtikel_Lieferstatistik::_LieferstatistikMonatlich()
{
    auswerten(false);
}

void TFArtikel_Lieferstatistik::_LieferstatistikJaehrlich()
{
    auswerten(true);
}

// Shared by both evaluations; jaehrlich selects the SQL, the titles and whether MONAT is read and
// shown.
void TFArtikel_Lieferstatistik::auswerten(bool jaehrlich)
{
    // Clearing first closes the query before its SQL changes, and a failure further down does not
    // leave the previous evaluation on display.
    leeren();
    try {
        datenzugriff::gebunden(ta_View);
        // The transaction stays active between evaluations because the open query still needs it;
        // doDestroy() finishes it.
        if (!ta_View->active())
            ta_View->start();
        // The text has to be set before the parameter, since cArtikelNr comes from the statement.
        qry_Lieferstatistik->setSql(artikeldoku::lieferstatistikSql(jaehrlich));
        qry_Lieferstatistik->paramByName(QStringLiteral("cArtikelNr")).setValue(m_artikelNr);
        qry_Lieferstatistik->open();
        QList<TLieferstatistikZeile> balken;
        for (qry_Lieferstatistik->first(); !qry_Lieferstatistik->eof(); qry_Lieferstatistik->next()) {
            TLieferstatistikZeile z;
            z.Liefermenge = qry_Lieferstatistik->fieldByName(QStringLiteral("LIEFERMENGE")).asDouble();
            z.Jahr = qry_Lieferstatistik->fieldByName(QStringLiteral("JAHR")).asInteger();
            // The month is read for the monthly evaluation alone; for yearly rows z.Monat keeps
            // its default.
            if (!jaehrlich)
                z.Monat = qry_Lieferstatistik->fieldByName(QStringLiteral("MONAT")).asInteger();
            balken << z;
        }
        // The loop moved the query behind its last row. Going back to the first puts the grid,
        // which shows the same query, at the top.
        qry_Lieferstatistik->first();
        cht_Lieferstatistik->Setzen(jaehrlich ? QStringLiteral("Auswertung jährlich")
                                              : QStringLiteral("Auswertung monatlich"),
                                    balken);
        // Set on each run, so the month column returns when the user switches from yearly back to
        // monthly. The lookup can yield null, hence the check.
        if (auto* monat = grd_Lieferstatistik->Columns().ColumnByName(QStringLiteral("MONAT")))
            monat->SetVisible(!jaehrlich);
    } catch (const std::exception& e) {
        // Closed before the error is shown, so the grid does not display a partly read result
        // behind the message.
        qry_Lieferstatistik->close();
        _Fehlermeldung_Query(
            qry_Lieferstatistik,
            jaehrlich ? QStringLiteral("TFArtikel_Lieferstatistik._LieferstatistikJaehrlich()")
                      : QStringLiteral("TFArtikel_Lieferstatistik._LieferstatistikMonatlich()"),
            (jaehrlich ? QStringLiteral("Fehler beim Ausführen der Abfrage (Lieferstatstik jährlich).\r\n")
                       : QStringLiteral("Fehler beim Ausführen der Abfrage (Lieferstatstik monatlich).\r\n"))
                + datenzugriff::fehlerText(e),
            &e);
    }
}

void TFArtikel_Lieferstatistik::Grafik_Drucken()
{
    _Vorschau_Drucken(this, QStringLiteral("Grafik Lieferstatistik drucken"), [this](QPainter& p, const QRectF& ziel) {
        // The chart is printed as it looks on screen, so its window size determines the
        // proportions. An image of 400 by 200 in an area of 1000 by 1000 is drawn as 1000 by 500
        // from the top left corner.
        const QPixmap bild = cht_Lieferstatistik->grab();
        p.drawPixmap(QRectF(ziel.topLeft(), QSizeF(bild.size()).scaled(ziel.size(), Qt::KeepAspectRatio)), bild,
                     QRectF(bild.rect()));
    });
}

void TFArtikel_Lieferstatistik::CSV_Export()
{
    // The active() test comes first, so isEmpty() is not asked of a closed query, as before the
    // first evaluation or after leeren().
    if (!qry_Lieferstatistik->active() || qry_Lieferstatistik->isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es sind keine Daten zum Exportieren vorhanden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // The export itself is done by a service registered in Listendienste(), so its presence is
    // checked before the call. It gets the open query, so the file follows the last evaluation,
    // monthly or yearly, even if the radio buttons have changed since.
    if (_Listendienst_Da(Listendienste().Exportieren))
        Listendienste().Exportieren(qry_Lieferstatistik, QStringLiteral("Lieferstatistik"));
}
