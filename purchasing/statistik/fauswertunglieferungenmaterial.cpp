#include "purchasing/statistik/fauswertunglieferungenmaterial.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTreeWidget>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "core/forms/formdata.h"
#include "core/forms/listendienste.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/transaction.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

using namespace datenzugriff;

namespace {

const QColor kOhneGruppe(255, 196, 196);

enum Spalte {
    cNummer,
    cBezeichnung,
    cGruppe,
    cWerkstoff,
    cFormatX,
    cFormatY,
    cFormatZ,
    cLiefermenge,
    cGewicht,
    cWert,
    cGruppenNr,
    cAnzahl
};

QTableWidgetItem* zahl(double d, const char* muster)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    auto* i = new QTableWidgetItem;
    // sorted by the number, shown in the grid's format
    i->setData(Qt::UserRole, d);
    i->setText(QLatin1String(muster) == QLatin1String("0.00") ? de.toString(d, 'f', 2).remove(de.groupSeparator())
                                                               : de.toString(d, 'f', 2));
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace

TFAuswertungLieferungenMaterial::TFAuswertungLieferungenMaterial(QWidget* owner) : Form(owner)
{
    setObjectName(QStringLiteral("FAuswertungLieferungenMaterial"));
    setClassName(QStringLiteral("TFAuswertungLieferungenMaterial"));
    setCaption(QStringLiteral("Auswertung Materiallieferungen (Einkauf)"));
    setKeyPreview(true);
    resize(1150, 700);
    auto* v = new QVBoxLayout(this);
    lbl_Test = fensterbau::benannt(new QLabel(QStringLiteral("TEST") + QString(25, QLatin1Char(' '))
                                                  + QStringLiteral("Diese Auswertung befindet sich in der Testphase!"),
                                              this),
                                   "lbl_Test");
    lbl_Test->setAutoFillBackground(true);
    v->addWidget(lbl_Test);
    v->addWidget(fensterbau::kopf(
        this, QStringLiteral("Auswertung Materiallieferungen (Einkauf)"),
        QStringLiteral("Führen Sie hier eine Auswertung auf Materiallieferungen im Einkauf über den gewählten Zeitraum "
                       "aus. Gleiches Material wird in Liefermenge, Gesamtgewicht und Gesamtwert summiert. Ein leeres "
                       "Starttdatum im Filter wird automatisch belegt mit dem heutigen Tag - 30 Tage, ein leeres "
                       "Enddatum wird mit dem heutigen Tag belegt. Sie haben die Möglichkeit, die Lieferungen im "
                       "mittleren Bereich auf bestimmte Materialgruppen einzugrenzen. Weiterhin besteht die Option zum "
                       "Exportieren der Daten nach CSV zur weiteren Verarbeitung."),
        60));
    auto* filter = new QHBoxLayout;
    dtp_DatumVon = fensterbau::datumsfeld(this, "dtp_DatumVon");
    dtp_DatumBis = fensterbau::datumsfeld(this, "dtp_DatumBis");
    filter->addWidget(new QLabel(QStringLiteral("Lieferung von"), this));
    filter->addWidget(dtp_DatumVon);
    filter->addWidget(new QLabel(QStringLiteral("Lieferung bis"), this));
    filter->addWidget(dtp_DatumBis);
    btn_Aktualisieren = fensterbau::knopf(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    filter->addWidget(btn_Aktualisieren);
    filter->addStretch(1);
    v->addLayout(filter);

    auto* mitte = new QHBoxLayout;
    auto* gruppen = new QGroupBox(QStringLiteral("Materialgruppen-Auswahl"), this);
    auto* gv = new QVBoxLayout(gruppen);
    wowgrd_MatGruppen = fensterbau::benannt(new QTreeWidget(gruppen), "wowgrd_MatGruppen");
    wowgrd_MatGruppen->setHeaderLabels({QStringLiteral("Materialgruppen")});
    wowgrd_MatGruppen->setMinimumWidth(260);
    gv->addWidget(wowgrd_MatGruppen, 1);
    auto* gk = new QHBoxLayout;
    btn_UnselectAll = fensterbau::knopf(gruppen, QStringLiteral("btn_UnselectAll"), QStringLiteral("Auswahl aufheben"));
    btn_SelectAll = fensterbau::knopf(gruppen, QStringLiteral("btn_SelectAll"), QStringLiteral("Alles auswählen"));
    gk->addWidget(btn_UnselectAll);
    gk->addWidget(btn_SelectAll);
    gv->addLayout(gk);
    chbx_AutoSelect_SubNodes = fensterbau::benannt(
        new QCheckBox(QStringLiteral("Untergruppen bei Auswahl einer Obergruppe automatisch auswählen"), gruppen),
        "chbx_AutoSelect_SubNodes");
    chbx_AutoSelect_SubNodes->setChecked(true);
    gv->addWidget(chbx_AutoSelect_SubNodes);
    mitte->addWidget(gruppen);
    pnl_Lieferungen = fensterbau::benannt(new QGroupBox(this), "pnl_Lieferungen");
    auto* lv = new QVBoxLayout(pnl_Lieferungen);
    wowgrd_Lieferungen = fensterbau::benannt(new QTableWidget(pnl_Lieferungen), "wowgrd_Lieferungen");
    wowgrd_Lieferungen->setColumnCount(cAnzahl);
    wowgrd_Lieferungen->setHorizontalHeaderLabels(
        {QStringLiteral("Nummer *"), QStringLiteral("Bezeichnung"), QStringLiteral("Gruppe"), QStringLiteral("Werkstoff"),
         QStringLiteral("Format X"), QStringLiteral("Format Y"), QStringLiteral("Format Z"),
         QStringLiteral("Liefermenge"), QStringLiteral("Gewicht"), QStringLiteral("Wert"),
         QStringLiteral("MATERIALGRUPPENUMMER")});
    wowgrd_Lieferungen->setColumnHidden(cGruppenNr, true);
    wowgrd_Lieferungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wowgrd_Lieferungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    wowgrd_Lieferungen->verticalHeader()->setVisible(false);
    lv->addWidget(wowgrd_Lieferungen, 1);
    lbl_Summen = fensterbau::benannt(new QLabel(pnl_Lieferungen), "lbl_Summen");
    lbl_Summen->setAlignment(Qt::AlignRight);
    lv->addWidget(lbl_Summen);
    mitte->addWidget(pnl_Lieferungen, 1);
    v->addLayout(mitte, 1);

    auto* fuss = new QHBoxLayout;
    btn_CSVExport = fensterbau::knopf(this, QStringLiteral("btn_CSVExport"), QStringLiteral("CSV-Export"));
    btn_Schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btn_CSVExport);
    fuss->addStretch(1);
    fuss->addWidget(btn_Schliessen);
    v->addLayout(fuss);

    mt_Lieferungen = fensterbau::benannt(new mv::db::MemoryDataSet(this), "mt_Lieferungen");
    using FT = mv::db::FieldType;
    mt_Lieferungen->addFieldDef(QStringLiteral("MATERIALNUMMER"), FT::Integer);
    mt_Lieferungen->addFieldDef(QStringLiteral("MATERIALBEZEICHNUNG"), FT::String, 50);
    mt_Lieferungen->addFieldDef(QStringLiteral("WERKSTOFF"), FT::String, 100);
    mt_Lieferungen->addFieldDef(QStringLiteral("FORMATX"), FT::Float);
    mt_Lieferungen->addFieldDef(QStringLiteral("FORMATY"), FT::Float);
    mt_Lieferungen->addFieldDef(QStringLiteral("FORMATZ"), FT::Float);
    mt_Lieferungen->addFieldDef(QStringLiteral("MATERIALGRUPPE"), FT::String, 40);
    mt_Lieferungen->addFieldDef(QStringLiteral("LIEFERMENGE"), FT::Float);
    mt_Lieferungen->addFieldDef(QStringLiteral("GESAMTGEWICHT"), FT::Float);
    mt_Lieferungen->addFieldDef(QStringLiteral("GESAMTWERT"), FT::Float);
    mt_Lieferungen->addFieldDef(QStringLiteral("MATERIALGRUPPENUMMER"), FT::Integer);

    onShow = [this](Form&) {
        QPalette p = lbl_Test->palette();
        p.setColor(QPalette::Window, kOhneGruppe);
        lbl_Test->setPalette(p);
    };
    onKeyDown = [this](Form&, mv::vcl::KeyEventArgs& k) {
        if (k.key == Qt::Key_F5) {
            k.handled = true;
            btn_Aktualisieren->click();
        }
    };
    onClose = [this](Form&, mv::vcl::CloseAction& a) {
        wowgrd_Lieferungen->setRowCount(0);
        wowgrd_MatGruppen->clear();
        mt_Lieferungen->close();
        a = mv::vcl::CloseAction::Free;
    };
    qvFormData_AuswertLiefMat = new TqvFormData(this);
    qvFormData_AuswertLiefMat->setObjectName(QStringLiteral("qvFormData_AuswertLiefMat"));

    connect(btn_Aktualisieren, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_AktualisierenClick(); }); });
    connect(btn_CSVExport, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_CSVExportClick(); }); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(btn_SelectAll, &QPushButton::clicked, this, [this] { btn_SelectAllClick(); });
    connect(btn_UnselectAll, &QPushButton::clicked, this, [this] { btn_UnselectAllClick(); });
    connect(wowgrd_MatGruppen, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* z, int) {
        if (!m_setzen)
            wowgrd_MatGruppenSelect(z);
    });
    connect(wowgrd_Lieferungen, &QTableWidget::cellDoubleClicked, this, [this](int, int c) {
        if (c == cNummer)
            materialOeffnen();
    });
    connect(wowgrd_Lieferungen->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c == cNummer)
            materialOeffnen();
    });
    wowgrd_Lieferungen->setSortingEnabled(true);
    titelSetzen();
}

void TFAuswertungLieferungenMaterial::btn_AktualisierenClick()
{
    wowgrd_Lieferungen->setSortingEnabled(false);
    wowgrd_Lieferungen->setRowCount(0);
    m_setzen = true;
    wowgrd_MatGruppen->clear();
    m_setzen = false;
    m_lieferungen.clear();
    mv::vcl::WaitCursor warten;
    btn_Aktualisieren->setEnabled(false);
    const auto ende = qScopeGuard([this] {
        btn_Aktualisieren->setEnabled(true);
        wowgrd_Lieferungen->setSortingEnabled(true);
        titelSetzen();
    });
    auto* ta = neueTransaktion(nullptr, QStringLiteral("ta_Lieferungen"));
    std::unique_ptr<mv::db::Transaction> besitz(ta);
    QDateTime von, bis;
    TMaterialLieferungen::Zeitraum(fensterbau::datum(dtp_DatumVon), fensterbau::datum(dtp_DatumBis),
                                   QDate::currentDate(), von, bis);
    try {
        TransaktionsWaechter w(gebunden(ta), TransaktionsBeginn::Neu);
        m_lieferungen = TMaterialLieferungen::Ermitteln(ta, von, bis);
        w.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(
                QStringLiteral("TFAuswertungLieferungenMaterial._Materiallieferungen_Ermitteln()"),
                QStringLiteral("Problem beim Ermitteln der Materiallieferungen."), fehlerText(e), &e);
    }
    wowgrd_Lieferungen->setRowCount(int(m_lieferungen.size()));
    for (int r = 0; r < m_lieferungen.size(); ++r) {
        const TMaterialLieferung& l = m_lieferungen[r];
        auto* nr = new QTableWidgetItem;
        nr->setData(Qt::DisplayRole, l.MaterialNr);
        wowgrd_Lieferungen->setItem(r, cNummer, nr);
        wowgrd_Lieferungen->setItem(r, cBezeichnung, new QTableWidgetItem(l.Bezeichnung));
        auto* gruppe = new QTableWidgetItem(l.Gruppe);
        if (l.GruppenNr == -1) {
            gruppe->setBackground(kOhneGruppe);
            gruppe->setForeground(palette().color(QPalette::WindowText));
        }
        wowgrd_Lieferungen->setItem(r, cGruppe, gruppe);
        wowgrd_Lieferungen->setItem(r, cWerkstoff, new QTableWidgetItem(l.Werkstoff));
        wowgrd_Lieferungen->setItem(r, cFormatX, zahl(l.FormatX, "0.00"));
        wowgrd_Lieferungen->setItem(r, cFormatY, zahl(l.FormatY, "0.00"));
        wowgrd_Lieferungen->setItem(r, cFormatZ, zahl(l.FormatZ, "0.00"));
        wowgrd_Lieferungen->setItem(r, cLiefermenge, zahl(l.Liefermenge, "###,##0.00"));
        wowgrd_Lieferungen->setItem(r, cGewicht, zahl(l.Gewicht, "###,##0.00"));
        wowgrd_Lieferungen->setItem(r, cWert, zahl(l.Wert, "###,##0.00"));
        auto* gnr = new QTableWidgetItem(QString::number(l.GruppenNr));
        gnr->setData(Qt::UserRole, r);
        wowgrd_Lieferungen->setItem(r, cGruppenNr, gnr);
    }
    // the group query's errors reach the caller
    TransaktionsWaechter w(gebunden(ta), TransaktionsBeginn::Neu);
    const QList<TMaterialgruppenKnoten> knoten = TMaterialLieferungen::Gruppen_Laden(ta, m_lieferungen);
    w.festschreiben();
    gruppenBaum(knoten);
    filtern();
}

void TFAuswertungLieferungenMaterial::gruppenBaum(const QList<TMaterialgruppenKnoten>& Knoten)
{
    m_setzen = true;
    QHash<QString, QTreeWidgetItem*> zeilen;
    for (const TMaterialgruppenKnoten& k : Knoten) {
        auto* z = new QTreeWidgetItem;
        z->setText(0, k.Bezeichnung);
        z->setData(0, Qt::UserRole, k.Id);
        z->setCheckState(0, Qt::Unchecked);
        if (k.Id == QLatin1String("-1"))
            z->setBackground(0, kOhneGruppe);
        zeilen.insert(k.Id, z);
    }
    for (const TMaterialgruppenKnoten& k : Knoten) {
        QTreeWidgetItem* z = zeilen.value(k.Id);
        QTreeWidgetItem* eltern = k.PrevId.isEmpty() ? nullptr : zeilen.value(k.PrevId);
        if (eltern && eltern != z)
            eltern->addChild(z);
        else
            wowgrd_MatGruppen->addTopLevelItem(z);
    }
    wowgrd_MatGruppen->expandAll();
    m_setzen = false;
}

void TFAuswertungLieferungenMaterial::auswahlSetzen(QTreeWidgetItem* Zeile, Qt::CheckState Zustand)
{
    Zeile->setCheckState(0, Zustand);
    for (int i = 0; i < Zeile->childCount(); ++i)
        auswahlSetzen(Zeile->child(i), Zustand);
}

void TFAuswertungLieferungenMaterial::wowgrd_MatGruppenSelect(QTreeWidgetItem* Zeile)
{
    if (Zeile && chbx_AutoSelect_SubNodes->isChecked()) {
        m_setzen = true;
        auswahlSetzen(Zeile, Zeile->checkState(0));
        m_setzen = false;
    }
    filtern();
}

QSet<QString> TFAuswertungLieferungenMaterial::Gewaehlt() const
{
    QSet<QString> ids;
    for (QTreeWidgetItemIterator it(wowgrd_MatGruppen); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            ids.insert((*it)->data(0, Qt::UserRole).toString());
    return ids;
}

void TFAuswertungLieferungenMaterial::btn_SelectAllClick()
{
    m_setzen = true;
    for (QTreeWidgetItemIterator it(wowgrd_MatGruppen); *it; ++it)
        (*it)->setCheckState(0, Qt::Checked);
    m_setzen = false;
    filtern();
}

void TFAuswertungLieferungenMaterial::btn_UnselectAllClick()
{
    m_setzen = true;
    for (QTreeWidgetItemIterator it(wowgrd_MatGruppen); *it; ++it)
        (*it)->setCheckState(0, Qt::Unchecked);
    m_setzen = false;
    filtern();
}

void TFAuswertungLieferungenMaterial::filtern()
{
    const QSet<QString> gewaehlt = Gewaehlt();
    double menge = 0, gewicht = 0, wert = 0;
    for (int r = 0; r < wowgrd_Lieferungen->rowCount(); ++r) {
        const int i = wowgrd_Lieferungen->item(r, cGruppenNr)->data(Qt::UserRole).toInt();
        const bool zeigen = TMaterialLieferungen::Sichtbar(m_lieferungen[i], gewaehlt);
        wowgrd_Lieferungen->setRowHidden(r, !zeigen);
        if (zeigen) {
            menge += m_lieferungen[i].Liefermenge;
            gewicht += m_lieferungen[i].Gewicht;
            wert += m_lieferungen[i].Wert;
        }
    }
    const QLocale de(QLocale::German, QLocale::Germany);
    lbl_Summen->setText(QStringLiteral("Liefermenge %1   Gewicht %2   Wert %3")
                            .arg(de.toString(menge, 'f', 2), de.toString(gewicht, 'f', 2), de.toString(wert, 'f', 2)));
    titelSetzen();
}

int TFAuswertungLieferungenMaterial::Gezeigt() const
{
    int n = 0;
    for (int r = 0; r < wowgrd_Lieferungen->rowCount(); ++r)
        if (!wowgrd_Lieferungen->isRowHidden(r))
            ++n;
    return n;
}

void TFAuswertungLieferungenMaterial::titelSetzen()
{
    pnl_Lieferungen->setTitle(QStringLiteral("Materiallieferungen [") + QString::number(Gezeigt())
                              + QStringLiteral(" Material(ien)]"));
}

void TFAuswertungLieferungenMaterial::materialOeffnen()
{
    if (Gezeigt() == 0)
        return;
    const int r = wowgrd_Lieferungen->currentRow();
    if (r < 0 || wowgrd_Lieferungen->isRowHidden(r) || !wowgrd_Lieferungen->item(r, cNummer))
        return;
    mv::vcl::guarded([this, r] { _Material_Oeffnen_Text(wowgrd_Lieferungen->item(r, cNummer)->text()); });
}

void TFAuswertungLieferungenMaterial::btn_CSVExportClick()
{
    if (Gezeigt() == 0)
        return;
    mt_Lieferungen->close();
    mt_Lieferungen->open();
    mt_Lieferungen->emptyDataSet();
    const auto feld = [this](const char* n) -> mv::db::Field& { return mt_Lieferungen->fieldByName(QLatin1String(n)); };
    int erste = -1;
    for (int r = 0; r < wowgrd_Lieferungen->rowCount(); ++r) {
        if (wowgrd_Lieferungen->isRowHidden(r))
            continue;
        if (erste < 0)
            erste = r;
        const TMaterialLieferung& l = m_lieferungen[wowgrd_Lieferungen->item(r, cGruppenNr)->data(Qt::UserRole).toInt()];
        mt_Lieferungen->append();
        feld("MATERIALNUMMER").setValue(l.MaterialNr);
        feld("MATERIALBEZEICHNUNG").setValue(l.Bezeichnung);
        feld("WERKSTOFF").setValue(l.Werkstoff);
        feld("FORMATX").setValue(l.FormatX);
        feld("FORMATY").setValue(l.FormatY);
        feld("FORMATZ").setValue(l.FormatZ);
        feld("MATERIALGRUPPE").setValue(l.Gruppe);
        feld("LIEFERMENGE").setValue(l.Liefermenge);
        feld("GESAMTGEWICHT").setValue(l.Gewicht);
        feld("GESAMTWERT").setValue(l.Wert);
        feld("MATERIALGRUPPENUMMER").setValue(l.GruppenNr);
        mt_Lieferungen->post();
    }
    mt_Lieferungen->first();
    if (erste >= 0)
        wowgrd_Lieferungen->setCurrentCell(erste, cNummer);
    if (!_Listendienst_Da(Listendienste().Exportieren))
        return;
    Listendienste().Exportieren(mt_Lieferungen, QStringLiteral("Auswertung_Materiallieferungen_Einkauf_")
                                                    + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyy_hhmmss")));
}
