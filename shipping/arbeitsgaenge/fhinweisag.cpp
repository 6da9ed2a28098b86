/*
 * Shows the quantities of an order position and its open operations as a read-only list that the
 * user has to acknowledge or abort. The first show copies order and position into the labels, then
 * _Mengen_Anzeigen() and _GetArbeitsgaenge() each read in a transaction guard of their own on the
 * shared m_ta, so a failure in one does not keep the other from running. The fetched rows stay in
 * m_zeilen, from which the status counts, the caption of btn_Weiter and the grid are derived.
 */
#include "shipping/arbeitsgaenge/fhinweisag.h"

#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/services/rtfhilfen.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "shipping/arbeitsgaenge/offeneag.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace datenzugriff;

// Lays out the form without reading data, as the order position and Anzeigemodus are set after
// construction. The queries wait for doShow().
TFOffene_Arbeitsgaenge_2::TFOffene_Arbeitsgaenge_2(QWidget* owner)
    : TFQuorForm_MV(owner), m_ta(new mv::db::Transaction(this))
{
    setObjectName(QStringLiteral("TFOffene_Arbeitsgaenge_2"));
    setClassName(QStringLiteral("TFOffene_Arbeitsgaenge_2"));
    setCaption(QStringLiteral("Hinweis zu offene Arbeitsgänge"));
    m_ta->setParams(rcParameter());
    resize(820, 460);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Hinweis zu offene Arbeitsgänge"),
                               QStringLiteral("Zum gewählten Auftrag liegen nicht fertiggestellte Arbeitsgänge vor. Bitte "
                                              "stellen Sie sicher, dass die Arbeitsgänge zum Auslieferungstermin fertig "
                                              "gestellt sind."),
                               40);
    v->addWidget(ip_Kopf);
    auto* mengen = new QHBoxLayout;
    // Adds a caption and a value label to the row and returns the value label for its member. The
    // "0" stays visible until a value is set, also when reading the quantities fails.
    const auto feld = [this, mengen](const QString& text, const char* name) {
        mengen->addWidget(new QLabel(text, this));
        auto* l = benannt(new QLabel(QStringLiteral("0"), this), name);
        mengen->addWidget(l);
        return l;
    };
    lbl_AuftragNr = feld(QStringLiteral("Auftrag"), "lbl_AuftragNr");
    lbl_AuftragPos = feld(QStringLiteral("Position"), "lbl_AuftragPos");
    lbl_Sollmenge = feld(QStringLiteral("Sollmenge"), "lbl_Sollmenge");
    lbl_Geliefert = feld(QStringLiteral("Bereits geliefert"), "lbl_Geliefert");
    lbl_Offen = feld(QStringLiteral("Offene Gesamtmenge"), "lbl_Offen");
    mengen->addStretch();
    v->addLayout(mengen);
    // Eight columns in the order of the values built in _GetArbeitsgaenge(). The status has index
    // 6, which the colouring there uses as a plain number, so a column inserted before it shifts
    // that index.
    grd_Arbeitsgaenge = benannt(new QTableWidget(0, 8, this), "grd_Arbeitsgaenge");
    grd_Arbeitsgaenge->setHorizontalHeaderLabels(
        {QStringLiteral("Nummer"), QStringLiteral("Teiledaten\nNummer"), QStringLiteral("Teiledaten\nBezeichnung"),
         QStringLiteral("Kostenstelle\nNummer"), QStringLiteral("Kostenstelle\nBezeichnung"),
         QStringLiteral("Arbeitsplan\nArbeitsgang"), QStringLiteral("Arbeitsplan\nStatus"),
         QStringLiteral("Arbeitsplan\nMeldepflichtig")});
    grd_Arbeitsgaenge->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Arbeitsgaenge->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grd_Arbeitsgaenge, 1);
    auto* unten = new QHBoxLayout;
    // Both counters are empty until _GetArbeitsgaenge() has counted the rows.
    sb_NichtBegonnen = benannt(new QLabel(this), "sb_NichtBegonnen");
    sb_Begonnen = benannt(new QLabel(this), "sb_Begonnen");
    btn_Weiter = fensterbau::knopf(this, "btn_Weiter", QStringLiteral("Weiter"));
    btn_Abbrechen = fensterbau::knopf(this, "btn_Abbrechen", QStringLiteral("Abbrechen"));
    unten->addWidget(sb_NichtBegonnen);
    unten->addWidget(sb_Begonnen);
    unten->addStretch();
    unten->addWidget(btn_Weiter);
    unten->addWidget(btn_Abbrechen);
    v->addLayout(unten);
    setCancelButton(btn_Abbrechen);
    connect(btn_Weiter, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrOk); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrAbort); });
}

// Commits on m_ta while it still exists; as a child of the form it is deleted after this body.
TFOffene_Arbeitsgaenge_2::~TFOffene_Arbeitsgaenge_2()
{
    transaktionFestschreiben(m_ta);
}

// Fills the form on the first show only. Properties changed after that have no effect on the
// display until _Mengen_Anzeigen() and _GetArbeitsgaenge() are called again, and the labels for
// order and position are set nowhere else.
void TFOffene_Arbeitsgaenge_2::doShow()
{
    TFQuorForm_MV::doShow();
    if (m_gezeigt)
        return;
    // Set before the queries, so an error in them is not met again on a later show.
    m_gezeigt = true;
    lbl_AuftragNr->setText(QString::number(AuftragNr));
    lbl_AuftragPos->setText(QString::number(AuftragPos));
    _Mengen_Anzeigen();
    _GetArbeitsgaenge();
}

// Reads the three quantities in one transaction and shows them.
void TFOffene_Arbeitsgaenge_2::_Mengen_Anzeigen()
{
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        const offeneag::TMengen m = offeneag::_Mengen(m_ta, AuftragNr, AuftragPos);
        ta.festschreiben();
        // The labels are written after the commit: an exception in the query or the commit leaves
        // all three as they were, so old and new quantities do not mix.
        lbl_Sollmenge->setText(QString::number(m.Sollmenge));
        lbl_Geliefert->setText(QString::number(m.Geliefert));
        lbl_Offen->setText(QString::number(m.Offen));
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFOffene_Arbeitsgaenge_2._Mengen_Anzeigen()"),
                                        QStringLiteral("Problem beim Ermitteln der Mengen."), fehlerText(e), &e);
    }
}

// Fetches the operations and rebuilds counters, button caption and grid from them. It can be
// called repeatedly, since list and grid are emptied first; a query that throws leaves the list
// empty.
void TFOffene_Arbeitsgaenge_2::_GetArbeitsgaenge()
{
    m_zeilen.clear();
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        // Only the exact text "Meldepflichtige" passes true; any other mode, the empty default
        // included, passes false.
        m_zeilen = offeneag::_Hinweisliste(m_ta, AuftragNr, AuftragPos, Anzeigemodus == QLatin1String("Meldepflichtige"));
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFOffene_Arbeitsgaenge_2._GetArbeitsgaenge()"),
                                        QStringLiteral("Problem beim Ermitteln der Arbeitsgänge.\r\n") + fehlerText(e),
                                        fehlerText(e), &e);
    }
    // Counted from the fetched rows and not from the grid, so the caption is settled before a row
    // is built.
    int nicht = 0, begonnen = 0;
    offeneag::_Status_Zaehlen(m_zeilen, nicht, begonnen);
    sb_NichtBegonnen->setText(QStringLiteral("Nicht begonnen: ") + QString::number(nicht));
    sb_Begonnen->setText(QStringLiteral("Begonnen: ") + QString::number(begonnen));
    // With 2 not begun and 1 begun the sum is 3 and the button asks for an acknowledgement; with 0
    // and 0 it reads "Weiter". The doubled ampersand shows as one, since Qt takes a single one as
    // the mark of a shortcut key.
    btn_Weiter->setText(nicht + begonnen > 0 ? QStringLiteral("Gesehen && Fortsetzen") : QStringLiteral("Weiter"));
    grd_Arbeitsgaenge->setRowCount(0);
    int nr = 0;
    for (const QVariantMap& z : m_zeilen) {
        const int r = grd_Arbeitsgaenge->rowCount();
        grd_Arbeitsgaenge->insertRow(r);
        QString arbeitsgang;
        _RTF_In_Text(z.value(QStringLiteral("ARBGANG")).toString(), false, arbeitsgang);
        // The same text fills the status cell and picks its colour, by exact comparison; a changed
        // wording would lose the colour.
        const QString status = z.value(QStringLiteral("ARBEITSGANG_STATUS")).toString();
        // The first column is a running number starting at 1, not a number from the database.
        const QStringList werte{QString::number(++nr),
                                z.value(QStringLiteral("TEILENR")).toString(),
                                z.value(QStringLiteral("ARTIKELBEZ")).toString(),
                                z.value(QStringLiteral("KOSTST")).toString(),
                                z.value(QStringLiteral("KOSTBEZ")).toString(),
                                arbeitsgang,
                                status,
                                z.value(QStringLiteral("MELDEN_OFFENE_AG")).toString()};
        // The items must exist before the colouring below, because item(r, 6) is null for a cell
        // that was never set.
        for (int c = 0; c < werte.size(); ++c)
            grd_Arbeitsgaenge->setItem(r, c, new QTableWidgetItem(werte.at(c)));
        // not started on light red, started on light yellow
        grd_Arbeitsgaenge->item(r, 6)->setBackground(status == QLatin1String("Nicht begonnen") ? QColor(255, 130, 130)
                                                     : status == QLatin1String("Begonnen")     ? QColor(255, 255, 170)
                                                                                               : QColor());
    }
}
