/*
 * Lists a person's running occupations in a grid and hands the picked one back to the caller. The
 * rows are read on the first show, kept in m_zeilen, and copied into the grid in the same order,
 * so a grid row number is also an index into m_zeilen. The row-change handler and the booking step
 * both rely on that. The form only chooses; it writes nothing to the database.
 */
#include "shopfloor/terminal/fzeitkostauswahl.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "shopfloor/variants/zeitdialogdaten.h"

using fensterbau::benannt;

TfZeit_Kostauswahl::TfZeit_Kostauswahl(QWidget* owner) : TZeitdialog(owner)
{
    setObjectName(QStringLiteral("fZeit_Kostauswahl"));
    setClassName(QStringLiteral("TfZeit_Kostauswahl"));
    setCaption(QStringLiteral("Kostenstelle auswählen"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("von dieser Person existieren mehrere Zeitsätze"), this));
    v->addWidget(new QLabel(QStringLiteral("bitte Kostenstelle auswählen:"), this));
    dbgrdKostzeit = benannt(new QTableWidget(0, 7, this), "dbgrdKostzeit");
    dbgrdKostzeit->setHorizontalHeaderLabels({QStringLiteral("Kosten-\nstelle"), QStringLiteral("Startzeit"),
                                              QStringLiteral("Zustand"), QStringLiteral("AuftragNr"),
                                              QStringLiteral("Pos."), QStringLiteral("Teile-Nr."),
                                              QStringLiteral("Plan-\nKostenstelle")});
    dbgrdKostzeit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdKostzeit->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdKostzeit->setSelectionMode(QAbstractItemView::SingleSelection);
    v->addWidget(dbgrdKostzeit);
    auto* f = new QFormLayout;
    edKostenstelle = benannt(new QLineEdit(this), "edKostenstelle");
    edKostenstelle->setReadOnly(true);
    f->addRow(QStringLiteral("Kostenstelle Nr.:"), edKostenstelle);
    v->addLayout(f);
    knoepfeAnlegen(v, QStringLiteral("übernehmen"));
    btnVerbuchen->setObjectName(QStringLiteral("btnUebernehmen"));
    // A row number of -1 arrives when the grid has no current cell, hence the range check.
    // m_zeilen has to be filled before a row is made current, since the handler reads from it.
    connect(dbgrdKostzeit, &QTableWidget::currentCellChanged, this, [this](int zeile) {
        if (zeile >= 0 && zeile < m_zeilen.size())
            edKostenstelle->setText(m_zeilen.at(zeile).value(QStringLiteral("KOSTNR")).toString());
    });
    // There is nothing to take over yet; laden enables the button once it has found rows.
    btnVerbuchen->setEnabled(false);
}

// The key is read here and not in the constructor, so the caller can set it after creating the
// form. m_geladen keeps a later show from querying again and moving the selection.
void TfZeit_Kostauswahl::doShow()
{
    TZeitdialog::doShow();
    if (!m_geladen) {
        m_geladen = true;
        const TFormularSchluessel s = _Formularschluessel(this);
        laden(s.Schluessel.toInt(), s.Schluessel_2.toInt());
    }
}

void TfZeit_Kostauswahl::laden(int Kostenstelle, int PersNr)
{
    TZeitdialogDaten daten(fensterbau::transaktion(this, "ta_Kostauswahl"));
    const auto zeilen = daten.Belegungen(Kostenstelle, PersNr);
    // After a failed query m_zeilen stays empty, so the grid gets no rows and the button stays
    // disabled.
    if (_Ergebnis_Zeigen(zeilen, QStringLiteral("TfZeit_Kostauswahl.FormCreate")))
        m_zeilen = *zeilen;
    dbgrdKostzeit->setRowCount(int(m_zeilen.size()));
    // The order must match the header labels set in the constructor; column 1 is the start time
    // and is cut to hours and minutes, such as 06:05.
    const char* spalten[] = {"KOSTNR", "STARTZEIT", "BELEGUNGSART", "AUFTRAGNR", "AUFTRAGPOS", "TEILENR", "SOLLKOSTNR"};
    for (int z = 0; z < m_zeilen.size(); ++z)
        for (int s = 0; s < 7; ++s) {
            const QVariant w = m_zeilen.at(z).value(QLatin1String(spalten[s]));
            dbgrdKostzeit->setItem(
                z, s, new QTableWidgetItem(s == 1 ? w.toDateTime().toString(QStringLiteral("hh:mm")) : w.toString()));
        }
    // Selecting the first row also fires currentCellChanged, which fills edKostenstelle without a
    // click.
    if (!m_zeilen.isEmpty())
        dbgrdKostzeit->setCurrentCell(0, 0);
    btnVerbuchen->setEnabled(!m_zeilen.isEmpty());
}

// Hands back the row from m_zeilen, not the grid texts. Without a valid current row it returns
// false and hands back nothing.
bool TfZeit_Kostauswahl::verbuchen()
{
    const int zeile = dbgrdKostzeit->currentRow();
    if (zeile < 0 || zeile >= m_zeilen.size())
        return false;
    const QVariantMap& z = m_zeilen.at(zeile);
    zurueckgeben(TAuswahl(z.value(QStringLiteral("KOSTNR")).toString(), z.value(QStringLiteral("TEILENR")).toString(),
                          z.value(QStringLiteral("BELEGUNGSART")).toString()));
    return true;
}
