/*
 * Asks for the start time and work centre of a new occupation and shows the times already booked
 * for the order position. The caller sets the order, the position and the occupied work centre
 * before showing the form. _Kostenstelle_Pruefen is the one gate: it runs when the work centre
 * field is left, to switch the start button, and again when the worker starts. The result goes
 * back as text; nothing is stored here.
 */
#include "shopfloor/terminal/fzeitstarten.h"

#include <QDate>
#include <QFormLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"
#include "shopfloor/variants/zeitdialogdaten.h"

using fensterbau::benannt;

TfZeit_starten::TfZeit_starten(QWidget* owner) : TZeitdialog(owner), m_daten(std::make_unique<TZeitdialogDaten>(fensterbau::transaktion(this, "ta_Zeit_starten")))
{
    setObjectName(QStringLiteral("fZeit_starten"));
    setClassName(QStringLiteral("TfZeit_starten"));
    setCaption(QStringLiteral("Zeit starten"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    // The proposed time is the clock at construction; showing the form later does not renew it.
    edStartZeit = benannt(new QTimeEdit(QTime::currentTime(), this), "edStartZeit");
    edStartZeit->setDisplayFormat(QStringLiteral(" hh:mm"));
    edKostenstelle = benannt(new QLineEdit(this), "edKostenstelle");
    edKostenstelle->setValidator(new QIntValidator(edKostenstelle));
    edKostenstelle->setToolTip(QStringLiteral("F8"));
    lbKostbez = benannt(new QLabel(QStringLiteral("xxx"), this), "lbKostbez");
    f->addRow(QStringLiteral("Laufzeit starten:"), edStartZeit);
    f->addRow(QStringLiteral("auf Kostenstelle:"), edKostenstelle);
    f->addRow(QString(), lbKostbez);
    v->addLayout(f);
    lbAbweichung = benannt(new QLabel(QStringLiteral("Achtung ! Kostenstelle ist bereits belegt,\r\nbitte "
                                                     "abweichende Kostenstelle angeben."),
                                      this),
                           "lbAbweichung");
    lbAbweichung->setVisible(false);
    v->addWidget(lbAbweichung);
    v->addWidget(new QLabel(QStringLiteral("bisher erfasste Zeiten im Auftrag:"), this));
    dbgrdZeiten = benannt(new QTableWidget(0, 8, this), "dbgrdZeiten");
    dbgrdZeiten->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Kost."), QStringLiteral("Kost.Bez."),
                                            QStringLiteral("PersNr."), QStringLiteral("Name"),
                                            QStringLiteral("Teile-Nr."), QStringLiteral("Menge"),
                                            QStringLiteral("Bem.")});
    dbgrdZeiten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdZeiten->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(dbgrdZeiten);
    knoepfeAnlegen(v, QStringLiteral("starten"));
    btnVerbuchen->setObjectName(QStringLiteral("btnStarten"));
    kostenstellenFeld(edKostenstelle);
    // editingFinished also fires when the field loses focus. The guard keeps a form that is hidden
    // or already booked from running the check and raising its messages.
    connect(edKostenstelle, &QLineEdit::editingFinished, this, [this] {
        if (!isVisible() || Gebucht)
            return;
        const bool ok = _Kostenstelle_Pruefen();
        btnVerbuchen->setEnabled(ok);
    });
}

// Defined here because the header only forward-declares TZeitdialogDaten, and the unique_ptr needs
// the complete type to delete it.
TfZeit_starten::~TfZeit_starten() = default;

// Order number 0 means no order, and the grid then stays as it is. A failed query leaves it
// unchanged too.
void TfZeit_starten::doShow()
{
    TZeitdialog::doShow();
    if (AuftragNr == 0)
        return;
    const auto zeiten = m_daten->Auftragszeiten(AuftragNr, AuftragPos);
    if (!_Ergebnis_Zeigen(zeiten, QStringLiteral("TfZeit_starten.FormActivate")))
        return;
    dbgrdZeiten->setRowCount(int(zeiten->size()));
    // Same order as the header labels; column 0 is the booking date and shows day, month and time,
    // such as 07.03.  14:05.
    const char* spalten[] = {"ERFASSDAT", "KOSTENST", "KOSTBEZ", "PERSNR", "NACHNAME", "ARTIKELNR", "MENGE", "BEMERKUNG"};
    for (int z = 0; z < zeiten->size(); ++z) {
        const QVariantMap& zeile = zeiten->at(z);
        for (int s = 0; s < 8; ++s) {
            const QVariant w = zeile.value(QLatin1String(spalten[s]));
            const QString text = s == 0 ? w.toDateTime().toString(QStringLiteral("dd.MM.  hh:mm")) : w.toString();
            dbgrdZeiten->setItem(z, s, new QTableWidgetItem(text));
        }
    }
}

// The checks run from cheap to costly to specific: a typed 0, then the database lookup, then the
// comparison with the occupied work centre. A refusal after the lookup puts the focus back into
// the field so the number can be corrected at once.
bool TfZeit_starten::_Kostenstelle_Pruefen()
{
    const QString text = edKostenstelle->text().trimmed();
    if (text == QLatin1String("0")) {
        mv::vcl::messageDlg(QStringLiteral("Kostenstelle 0 ist nicht zulässig !"), mv::vcl::MsgType::Error,
                            mv::vcl::mbCancel);
        return false;
    }
    // Text that is not a number, including an empty field, becomes 0 here and goes on to the
    // lookup.
    const int nr = text.toInt();
    const auto k = m_daten->Kostenstelle(nr);
    if (!_Ergebnis_Zeigen(k, QStringLiteral("TfZeit_starten._Kostenstelle_Pruefen")))
        return false;
    // An empty record means the number is unknown. The old name is cleared so that it does not
    // stand beside a number it does not belong to.
    if (k->isEmpty()) {
        lbKostbez->clear();
        _Hinweis_Zeigen(this, QStringLiteral("Kostenstellen-Nr. wurde nicht gefunden !"), 2000, Hinweis_Rot);
        edKostenstelle->setFocus();
        return false;
    }
    // BelegteKostenstelle 0 means none is occupied, so the comparison is skipped. With 120
    // occupied, typing 120 is refused and 130 passes.
    if (BelegteKostenstelle > 0 && nr == BelegteKostenstelle) {
        _Hinweis_Zeigen(this, QStringLiteral("diese Kostenstellen-Nr. ist bereits belegt !"), 2000, Hinweis_Rot);
        edKostenstelle->setFocus();
        return false;
    }
    lbKostbez->setText(k->value(QStringLiteral("KOSTBEZ")).toString());
    return true;
}

// The check is repeated because the button state reflects only the last editingFinished, not
// necessarily the present text.
bool TfZeit_starten::verbuchen()
{
    if (!_Kostenstelle_Pruefen())
        return false;
    // The date is that of the moment of starting, not of opening the form. The time is taken as
    // displayed, so a change to the display format of edStartZeit changes the value handed back.
    // The work centre passes through toInt, so 0042 goes back as 42.
    zurueckgeben(TAuswahl(mv::text::dateToStr(QDate::currentDate()) + QStringLiteral("  ") + edStartZeit->text(),
                          QString::number(edKostenstelle->text().trimmed().toInt())));
    return true;
}
