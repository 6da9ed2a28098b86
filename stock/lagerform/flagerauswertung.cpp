// The stock turnover evaluation of one part.
#include "stock/lagerform/flagerauswertung.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/diagramme/saeulendiagramm.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

// Builds the widgets only and reads no stock. The part is still unknown here, so the caller
// constructs the window, calls Teil_Setzen and then shows it, and the reading happens in doShow.
TFLagerAuswertung::TFLagerAuswertung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FLagerAuswertung"));
    setClassName(QStringLiteral("TFLagerAuswertung"));
    resize(900, 620);
    auto* v = new QVBoxLayout(this);
    lblTitel = benannt(new QLabel(this), "lblTitel");
    v->addWidget(lblTitel);
    v->addWidget(new QLabel(QStringLiteral("Grafische Auswertung"), this));
    chtLagerumschlag = benannt(new TSaeulendiagramm(this), "chtLagerumschlag");
    // The chart gets one series, which is why each point added in _Lagerumschlag_Lesen carries a
    // list with exactly one value.
    chtLagerumschlag->Reihen_Setzen({QStringLiteral("Lagerumschlag")}, QColor(70, 130, 180));
    v->addWidget(chtLagerumschlag, 1);
    v->addWidget(new QLabel(QStringLiteral("Lagerumschlagsdaten"), this));
    sgLagerumschlag = benannt(new QTableWidget(this), "sgLagerumschlag");
    // The three columns match the three texts built per row in _Lagerumschlag_Lesen; a further
    // column needs a change in both places and in the loop bound there.
    sgLagerumschlag->setColumnCount(3);
    sgLagerumschlag->setHorizontalHeaderLabels({QStringLiteral("Monat"), QStringLiteral("Zugang"), QStringLiteral("Abgang")});
    sgLagerumschlag->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgLagerumschlag->verticalHeader()->hide();
    v->addWidget(sgLagerumschlag, 1);
    auto* schliessen = fensterbau::knopf(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    v->addWidget(schliessen, 0, Qt::AlignRight);
    connect(schliessen, &QPushButton::clicked, this, [this] { close(); });
}

void TFLagerAuswertung::Teil_Setzen(const QString& TeileNr, const QString& TeileArt)
{
    m_teileNr = TeileNr;
    // Only the exact text "M" selects material. Any other value, an empty one included, falls back
    // to "A", so the query and the title work with one of two kinds.
    m_teileArt = TeileArt == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A");
}

// Runs on every show, so title and figures follow the part set last. The title is built from the
// stored kind and number before the read starts and is therefore right even if reading fails.
void TFLagerAuswertung::doShow()
{
    TFQuorForm_MV::doShow();
    const QString titel = QStringLiteral("Grafische Auswertung des Lagerumschlags für ")
                          + (m_teileArt == QLatin1String("M") ? QStringLiteral("Material") : QStringLiteral("Artikel"))
                          + QStringLiteral(" '") + m_teileNr + QLatin1Char('\'');
    lblTitel->setText(titel);
    setCaption(titel);
    mv::vcl::guarded([this] { _Lagerumschlag_Lesen(); });
}

void TFLagerAuswertung::_Lagerumschlag_Lesen()
{
    mv::vcl::WaitCursor sanduhr;
    QList<TUmschlagBewegung> bewegungen;
    mv::db::Transaction* t = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Lokal"));
    try {
        // The guard and the query live inside the try block, so both are destroyed before t is
        // deleted below, whether the read succeeds or throws.
        TransaktionsWaechter ta(datenzugriff::gebunden(t), TransaktionsBeginn::Neu);
        // Delivers the newest movement first, with the higher number first among equal dates; the
        // list reaches the calculation in this order.
        auto q = datenzugriff::abfrage(t,
                                     QStringLiteral("select L.NUMMER, L.TEILENR, L.TEILEART, L.DATUM, L.MENGE from LAGERBEW L "
                                                    "where (L.TEILENR = :cTeileNr) and (L.TEILEART = :cTeileArt) order by "
                                                    "L.DATUM desc, L.NUMMER desc"),
                                     {{QStringLiteral("cTeileNr"), m_teileNr}, {QStringLiteral("cTeileArt"), m_teileArt}});
        q->open();
        for (; !q->eof(); q->next())
            bewegungen.append({q->fieldByName(QStringLiteral("DATUM")).asDateTime(),
                               q->fieldByName(QStringLiteral("MENGE")).asDouble()});
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // A failed read is reported but does not leave the method: the transaction is still
        // deleted, and chart and table are refilled from what the list holds.
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFLagerauswertung._Lagerumschlag_Lesen()"),
                                        QStringLiteral("Problem beim Ermitteln des Lagerumschlags.\r\n") + datenzugriff::fehlerText(e),
                                        datenzugriff::fehlerText(e), &e);
    }
    delete t;
    const TLagerumschlag u = _Lagerumschlag_Berechnen(bewegungen);
    // The chart must be emptied because points are appended and the method runs again on each
    // show. The table needs no clearing, since setRowCount fits its size and setItem replaces the
    // old cells.
    chtLagerumschlag->_Leeren();
    for (const TUmschlagBalken& b : u.Balken)
        chtLagerumschlag->_Punkt_Hinzufuegen(b.Titel, {b.Wert});
    sgLagerumschlag->setRowCount(int(u.Zeilen.size()));
    for (int r = 0; r < u.Zeilen.size(); ++r) {
        const TUmschlagZeile& z = u.Zeilen[r];
        const QStringList texte = {z.Monat, _Umschlag_Zahl(z.Zugang), _Umschlag_Zahl(z.Abgang)};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            // Column 0 holds the month and stays left-aligned; only the two quantities are
            // right-aligned.
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Rows flagged as totals are set apart by a grey background, the others take the
            // palette's base colour.
            item->setBackground(z.Summe ? QColor(192, 192, 192) : palette().color(QPalette::Base));
            item->setForeground(QColor(Qt::black));
            sgLagerumschlag->setItem(r, c, item);
        }
    }
}
