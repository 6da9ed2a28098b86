// The payment-list window: filters, the list with its selection, sums,
// the three prints and the recalculation of late interest.
#include "invoicing/zahlungsliste/fzahlliste.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/datareport.h"
#include "partners/daten/datakunde.h"
#include "output/print/raveprintdialog.h"
#include "platform/vcl/buttons.h"
#include "platform/db/memorydataset.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/text/format.h"

namespace {

QString zahlZahl(double v, int stellen)
{
    return QLocale(QLocale::German).toString(v, 'f', stellen);
}

QString zahlTag(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : QString();
}

enum ZahlSpalte {
    zsAuswahl, zsRechNr, zsRechDatum, zsKundenNr, zsKunde, zsGesamt, zsZiel, zsDatum, zsBetrag, zsTage, zsZinsen,
    zsZinsDruck, zsSkTage, zsSkonto, zsSkDruck, zsAnzahl
};

} // namespace

TFZahlliste::TFZahlliste(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFZahlliste"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(QStringLiteral("Zahlungsliste"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = fensterbau::benannt(new mv::comp::TInfoPanel(this), "ip_Kopf");
    ip_Kopf->SetTitle(QStringLiteral("Zahlungsliste"));
    ip_Kopf->SetCaption(QStringLiteral(
        "Liste aller erfassten Zahlungen. Für markierte positive Zahlungen können Skonto- und/oder "
        "Verzugszinsen-Nachforderungen gedruckt werden. Über die rechte Maustaste können Verzugszinsen auch neu berechnet "
        "werden. Nachberechnungen von Skonto oder Verzugszinsen sind nur bei Sortierung nach Kundennummer möglich! "
        "Hinweis: Zum Drucken der Skonto-/Verzugszinsennachforderung werden alle Einträge markiert, wenn kein Eintrag "
        "ausgewählt wurde. Stornierte Rechnungen bleiben unberücksichtigt."));
    haupt->addWidget(ip_Kopf);

    auto* filter = new QGridLayout();
    edKundenNrFilter = fensterbau::benannt(new QLineEdit(this), "edKundenNrFilter");
    btn_KundeSuchen = mv::vcl::button(this, QStringLiteral("btn_KundeSuchen"), QStringLiteral("..."), QStringLiteral("Kunden-Nr. aus Liste einfügen"));
    edDatumVon = fensterbau::benannt(new QDateEdit(QDate::currentDate(), this), "edDatumVon");
    edDatumBis = fensterbau::benannt(new QDateEdit(QDate::currentDate(), this), "edDatumBis");
    for (QDateEdit* d : {edDatumVon, edDatumBis})
        d->setDisplayFormat(QStringLiteral("dd.MM.yy"));
    chk_DatumVon = fensterbau::benannt(new QCheckBox(this), "chk_DatumVon");
    chk_DatumBis = fensterbau::benannt(new QCheckBox(this), "chk_DatumBis");
    SpinVerzugsTage = fensterbau::benannt(new QSpinBox(this), "SpinVerzugsTage");
    spSkontoVerzugstage = fensterbau::benannt(new QSpinBox(this), "spSkontoVerzugstage");
    for (QSpinBox* s : {SpinVerzugsTage, spSkontoVerzugstage}) {
        s->setRange(-1, 100000);
        s->setSpecialValueText(QStringLiteral(" "));  // -1 shows empty: no threshold
    }
    auto* gruppeVZ = fensterbau::benannt(new QGroupBox(QStringLiteral("Verzugszinsennachforderung"), this), "grp_Verzugszinsen");
    auto* gruppeSk = fensterbau::benannt(new QGroupBox(QStringLiteral("Skontonachforderung"), this), "grp_Skonto");
    auto* gruppeSort = fensterbau::benannt(new QGroupBox(QStringLiteral("Sortierung"), this), "grp_Sortierung");
    rbVZAlle = fensterbau::benannt(new QRadioButton(QStringLiteral("Keine Auswahl"), gruppeVZ), "rbVZAlle");
    rbVZNichtBerechnet = fensterbau::benannt(new QRadioButton(QStringLiteral("Nicht berechnet"), gruppeVZ), "rbVZNichtBerechnet");
    rbVZBerechnet = fensterbau::benannt(new QRadioButton(QStringLiteral("Bereits berechnet"), gruppeVZ), "rbVZBerechnet");
    rbSkAlle = fensterbau::benannt(new QRadioButton(QStringLiteral("Keine Auswahl"), gruppeSk), "rbSkAlle");
    rbSkNichtBerechnet = fensterbau::benannt(new QRadioButton(QStringLiteral("Nicht berechnet"), gruppeSk), "rbSkNichtBerechnet");
    rbSkBerechnet = fensterbau::benannt(new QRadioButton(QStringLiteral("Bereits berechnet"), gruppeSk), "rbSkBerechnet");
    AdvOfficeRBtn_Sort_Keine = fensterbau::benannt(new QRadioButton(QStringLiteral("Keine"), gruppeSort), "AdvOfficeRBtn_Sort_Keine");
    AdvOfficeRBtn_Sort_KndNr = fensterbau::benannt(new QRadioButton(QStringLiteral("Kundennummer"), gruppeSort), "AdvOfficeRBtn_Sort_KndNr");
    AdvOfficeRBtn_Sort_ZahlDatum =
        fensterbau::benannt(new QRadioButton(QStringLiteral("Zahlungsdatum"), gruppeSort), "AdvOfficeRBtn_Sort_ZahlDatum");
    const auto fuellen = [](QGroupBox* g, std::initializer_list<QRadioButton*> knoepfe) {
        auto* l = new QVBoxLayout(g);
        for (QRadioButton* r : knoepfe)
            l->addWidget(r);
    };
    fuellen(gruppeVZ, {rbVZAlle, rbVZNichtBerechnet, rbVZBerechnet});
    fuellen(gruppeSk, {rbSkAlle, rbSkNichtBerechnet, rbSkBerechnet});
    fuellen(gruppeSort, {AdvOfficeRBtn_Sort_Keine, AdvOfficeRBtn_Sort_KndNr, AdvOfficeRBtn_Sort_ZahlDatum});
    AdvOfficeRBtn_Sort_Keine->setChecked(true);
    check_Filter = fensterbau::benannt(new QCheckBox(QStringLiteral("Filter aktiv"), this), "check_Filter");
    pan_FilterStatus = fensterbau::benannt(new QLabel(QStringLiteral("Filter aktiv"), this), "pan_FilterStatus");
    pan_FilterStatus->setStyleSheet(QStringLiteral("background: rgb(255, 255, 0);"));
    filter->addWidget(new QLabel(QStringLiteral("Kundennummer"), this), 0, 0);
    filter->addWidget(edKundenNrFilter, 0, 1);
    filter->addWidget(btn_KundeSuchen, 0, 2);
    filter->addWidget(new QLabel(QStringLiteral("Zahlungsdatum"), this), 1, 0);
    auto* datum = new QHBoxLayout();
    datum->addWidget(chk_DatumVon);
    datum->addWidget(edDatumVon);
    datum->addWidget(new QLabel(QStringLiteral(" - "), this));
    datum->addWidget(chk_DatumBis);
    datum->addWidget(edDatumBis);
    filter->addLayout(datum, 1, 1, 1, 2);
    filter->addWidget(new QLabel(QStringLiteral("Verzugstage größer/gleich:"), this), 2, 0);
    filter->addWidget(SpinVerzugsTage, 2, 1);
    filter->addWidget(new QLabel(QStringLiteral("Skontoverzugstage größer/gleich:"), this), 3, 0);
    filter->addWidget(spSkontoVerzugstage, 3, 1);
    filter->addWidget(gruppeVZ, 0, 3, 4, 1);
    filter->addWidget(gruppeSk, 0, 4, 4, 1);
    filter->addWidget(gruppeSort, 0, 5, 4, 1);
    filter->addWidget(check_Filter, 4, 0);
    filter->addWidget(pan_FilterStatus, 4, 1);
    haupt->addLayout(filter);

    auto* knoepfe = new QHBoxLayout();
    btn_SucheNeuStarten = mv::vcl::button(this, QStringLiteral("btn_SucheNeuStarten"), QStringLiteral("Aktualisieren"));
    btn_FilterLoeschen = mv::vcl::button(this, QStringLiteral("btn_FilterLoeschen"), QStringLiteral("X"), QStringLiteral("Filtereinstellungen zurücksetzen"));
    btn_AllesAuswaehlen = mv::vcl::button(this, QStringLiteral("btn_AllesAuswaehlen"), QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben = mv::vcl::button(this, QStringLiteral("btn_AuswahlAufheben"), QStringLiteral("Auswahl aufheben"));
    btn_SummenRechnen = mv::vcl::button(this, QStringLiteral("btn_SummenRechnen"), QStringLiteral("Summen\r\nneu rechnen"));
    btn_DruckenVerzugsszinsenNB = mv::vcl::button(this, QStringLiteral("btn_DruckenVerzugsszinsenNB"), QStringLiteral("Verzugszinsen"), QStringLiteral("Verzugszinsennachforderung drucken"));
    btn_DruckenSkontoNB = mv::vcl::button(this, QStringLiteral("btn_DruckenSkontoNB"), QStringLiteral("Skonto"), QStringLiteral("Skontonachforderung drucken"));
    btn_DruckenZahlungsliste =
        mv::vcl::button(this, QStringLiteral("btn_DruckenZahlungsliste"), QStringLiteral("Zahlungsliste"), QStringLiteral("markierte Positionen drucken"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btn_SucheNeuStarten, btn_FilterLoeschen, btn_AllesAuswaehlen, btn_AuswahlAufheben, btn_SummenRechnen})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    for (QPushButton* b : {btn_DruckenVerzugsszinsenNB, btn_DruckenSkontoNB, btn_DruckenZahlungsliste, btn_Schliessen})
        knoepfe->addWidget(b);
    haupt->addLayout(knoepfe);

    grd_Zahlungen = fensterbau::benannt(new QTableWidget(0, zsAnzahl, this), "grd_Zahlungen");
    grd_Zahlungen->setHorizontalHeaderLabels(
        {QStringLiteral("Auswahl"), QStringLiteral("Rechnungs-\nnummer *"), QStringLiteral("Rechnungs-\ndatum"),
         QStringLiteral("Kunden-\nnummer"), QStringLiteral("Kunde"), QStringLiteral("Gesamt-\nbetrag"),
         QStringLiteral("Fällig am"), QStringLiteral("Zahl-\nDatum"), QStringLiteral("Zahlungs-\nbetrag"),
         QStringLiteral("Verz.\ntage"), QStringLiteral("Verzugs-\nzinsen"), QStringLiteral("Verzugs-.\nZinsen \nnachber. am"),
         QStringLiteral("Skonto\nVerzugs-\ntage"), QStringLiteral("Skonto-\nbetrag"), QStringLiteral("Skonto\nnachber.\nam")});
    grd_Zahlungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Zahlungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Zahlungen->setContextMenuPolicy(Qt::ActionsContextMenu);
    Verzugszinsenneurechnen1 = new QAction(QStringLiteral("Verzugszinsen neu rechnen..."), this);
    Verzugszinsenneurechnen1->setObjectName(QStringLiteral("Verzugszinsenneurechnen1"));
    grd_Zahlungen->addAction(Verzugszinsenneurechnen1);
    auto* csv = new QAction(QStringLiteral("CSV-Export"), this);
    csv->setObjectName(QStringLiteral("CSVExport1"));
    grd_Zahlungen->addAction(csv);
    connect(csv, &QAction::triggered, this, [this] {
        const auto daten = TZahlungsliste::Exportdaten(m_zeilen);
        if (_dataGlobal)
            _dataGlobal->_Daten_Exportieren(daten.get(), QString());
    });
    haupt->addWidget(grd_Zahlungen, 1);
    auto* fuss = new QHBoxLayout();
    lbAnzahl = fensterbau::benannt(new QLabel(QStringLiteral("Anzahl: ..."), this), "lbAnzahl");
    lbl_Summen = fensterbau::benannt(new QLabel(this), "lbl_Summen");
    fuss->addWidget(lbAnzahl);
    fuss->addStretch(1);
    fuss->addWidget(lbl_Summen);
    haupt->addLayout(fuss);

    // the SQL display of the system menu shows each list statement first
    m_dienst.SqlAnzeige = [this](const QString& Sql) { return _SQL_Anzeigen(zQuorSQLAnzeige(), Sql); };
    connect(btn_SucheNeuStarten, &QPushButton::clicked, this, [this] { _Zahlungsliste_Laden(); });
    connect(btn_FilterLoeschen, &QPushButton::clicked, this, [this] {
        _Filter_Zuruecksetzen();
        edKundenNrFilter->setFocus();
        _Zahlungsliste_Laden();
    });
    connect(btn_AllesAuswaehlen, &QPushButton::clicked, this, [this] { btn_AllesAuswaehlenClick(); });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { auswahlLeeren(); });
    connect(btn_SummenRechnen, &QPushButton::clicked, this, [this] { btn_SummenRechnenClick(); });
    connect(btn_DruckenZahlungsliste, &QPushButton::clicked, this, [this] { _Drucken(0); });
    connect(btn_DruckenSkontoNB, &QPushButton::clicked, this, [this] { _Drucken(1); });
    connect(btn_DruckenVerzugsszinsenNB, &QPushButton::clicked, this, [this] { _Drucken(2); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(Verzugszinsenneurechnen1, &QAction::triggered, this, [this] { Verzugszinsen_Neu_Rechnen(); });
    connect(btn_KundeSuchen, &QPushButton::clicked, this, [this] {
        int nr = 0;
        if (_Kundenliste_Auswahl(nr) && nr > 0)
            edKundenNrFilter->setText(QString::number(nr));
    });
    const auto geaendert = [this] {
        if (m_ruhig)
            return;
        check_Filter->setChecked(true);
        filterstatusSetzen();
    };
    connect(edKundenNrFilter, &QLineEdit::textChanged, this, geaendert);
    for (QDateEdit* d : {edDatumVon, edDatumBis})
        connect(d, &QDateEdit::dateChanged, this, geaendert);
    for (QCheckBox* c : {chk_DatumVon, chk_DatumBis})
        connect(c, &QCheckBox::toggled, this, geaendert);
    for (QSpinBox* s : {SpinVerzugsTage, spSkontoVerzugstage})
        connect(s, &QSpinBox::valueChanged, this, geaendert);
    for (QRadioButton* r : {rbVZAlle, rbVZNichtBerechnet, rbVZBerechnet, rbSkAlle, rbSkNichtBerechnet, rbSkBerechnet})
        connect(r, &QRadioButton::toggled, this, geaendert);
    connect(check_Filter, &QCheckBox::toggled, this, [this] { filterstatusSetzen(); });
    connect(grd_Zahlungen, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (i->column() == zsAuswahl)
            Verzugszinsenneurechnen1->setEnabled(!Ausgewaehlt().isEmpty());
    });
    connect(grd_Zahlungen->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        const int zeile = grd_Zahlungen->currentRow();
        if (zeile < 0 || zeile >= m_zeilen.size())
            return;
        const bool rechnung = spalte == zsRechNr;
        if (!rechnung && spalte != zsKundenNr)
            return;
        _Bereichsfenster_Zeigen(rechnung ? QStringLiteral("TFRechnung") : QStringLiteral("TFKunden"),
                                rechnung ? Formular_Schluessel_2 : Formular_Schluessel,
                                rechnung ? QString::number(m_zeilen[zeile].RECHNR) : m_zeilen[zeile].KUNDENNR);
    });
    Verzugszinsenneurechnen1->setEnabled(false);
}

TFZahlliste::~TFZahlliste() = default;

void TFZahlliste::doShow()
{
    TFQuorForm_MV::doShow();
    _Filter_Zuruecksetzen();
    edKundenNrFilter->setFocus();
}

void TFZahlliste::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !grd_Zahlungen->hasFocus()) {
        _Zahlungsliste_Laden();
        return;
    }
    if (e->key() == Qt::Key_F8) {
        edKundenNrFilter->setFocus();
        btn_KundeSuchen->click();
        return;
    }
    TFQuorForm_MV::keyPressEvent(e);
}

TZahlFilter TFZahlliste::Filter() const
{
    TZahlFilter f;
    f.Aktiv = check_Filter->isChecked();
    f.KundenNr = edKundenNrFilter->text();
    if (chk_DatumVon->isChecked())
        f.DatumVon = edDatumVon->date();
    if (chk_DatumBis->isChecked())
        f.DatumBis = edDatumBis->date();
    if (SpinVerzugsTage->value() >= 0)
        f.VerzugsTage = QString::number(SpinVerzugsTage->value());
    if (spSkontoVerzugstage->value() >= 0)
        f.SkontoVerzugsTage = QString::number(spSkontoVerzugstage->value());
    f.Zinsen = rbVZNichtBerechnet->isChecked() ? TNachforderung::NichtBerechnet
               : rbVZBerechnet->isChecked()    ? TNachforderung::Berechnet
                                               : TNachforderung::Alle;
    f.Skonto = rbSkNichtBerechnet->isChecked() ? TNachforderung::NichtBerechnet
               : rbSkBerechnet->isChecked()    ? TNachforderung::Berechnet
                                               : TNachforderung::Alle;
    f.Sortierung = AdvOfficeRBtn_Sort_KndNr->isChecked()     ? TZahlSortierung::Kundennummer
                   : AdvOfficeRBtn_Sort_ZahlDatum->isChecked() ? TZahlSortierung::Zahlungsdatum
                                                               : TZahlSortierung::Keine;
    return f;
}

void TFZahlliste::filterstatusSetzen()
{
    pan_FilterStatus->setVisible(check_Filter->isChecked() && Filter().Gesetzt());
}

void TFZahlliste::_Filter_Zuruecksetzen()
{
    m_ruhig = true;
    edKundenNrFilter->clear();
    chk_DatumVon->setChecked(false);
    chk_DatumBis->setChecked(false);
    SpinVerzugsTage->setValue(-1);
    spSkontoVerzugstage->setValue(-1);
    rbVZAlle->setChecked(true);
    rbSkAlle->setChecked(true);
    check_Filter->setChecked(false);
    m_ruhig = false;
    filterstatusSetzen();
}

int TFZahlliste::_Zahlungsliste_Laden()
{
    lbAnzahl->setText(QStringLiteral("Anzahl: ---"));
    if (!check_Filter->isChecked()
        && mv::vcl::messageDlg(QStringLiteral("Achtung! Sie haben keinen Filter gesetzt.\r\nDie Auswertung kann dadurch sehr "
                                              "lange dauern.\r\nMöchten Sie fortfahren?"),
                               mv::vcl::MsgType::Warning, mv::vcl::mbYes | mv::vcl::mbNo)
               != mv::vcl::mrYes) {
        auswahlLeeren();
        return -1;
    }
    bool ok = false;
    m_zeilen = m_dienst.Laden(Filter(), &ok);
    m_geladen = ok;
    const QSignalBlocker sperre(grd_Zahlungen);
    grd_Zahlungen->setRowCount(0);
    grd_Zahlungen->setRowCount(m_zeilen.size());
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const TZahlZeile& z = m_zeilen[i];
        const QStringList werte{QString(),
                                QString::number(z.RECHNR),
                                zahlTag(z.RECHNUNGSDATUM),
                                z.KUNDENNR,
                                z.KundenName,
                                z.Gesamt.isValid() ? zahlZahl(z.Gesamt.toDouble(), 2) : QString(),
                                zahlTag(z.Zieldatum),
                                zahlTag(z.DATUM),
                                zahlZahl(z.ZAHLBETRAG, 2),
                                QString::number(z.VERZUGSTAGE),
                                z.VERZUGSZINSEN.isValid() ? zahlZahl(z.VERZUGSZINSEN.toDouble(), 2) : QString(),
                                zahlTag(z.DRUCKDATUM),
                                QString::number(z.SKONTOVERZUGSTAGE),
                                zahlZahl(z.SKONTOBETRAG, 2),
                                zahlTag(z.SKONTODRUCKDATUM)};
        for (int s = 0; s < werte.size(); ++s) {
            auto* item = new QTableWidgetItem(werte[s]);
            if (!z.Waehlbar())
                item->setBackground(QColor(255, 255, 0));
            grd_Zahlungen->setItem(i, s, item);
        }
        QTableWidgetItem* auswahl = grd_Zahlungen->item(i, zsAuswahl);
        auswahl->setFlags(z.Waehlbar() ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                       : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auswahl->setCheckState(Qt::Unchecked);
    }
    lbl_Summen->clear();
    lbAnzahl->setText(QStringLiteral("Anzahl: ") + QString::number(m_zeilen.size()));
    Verzugszinsenneurechnen1->setEnabled(false);
    return ok ? m_zeilen.size() : -1;
}

bool TFZahlliste::Auswahl_Setzen(int Zeile, bool An)
{
    if (Zeile < 0 || Zeile >= m_zeilen.size())
        return false;
    QTableWidgetItem* i = grd_Zahlungen->item(Zeile, zsAuswahl);
    if (!i || (An && !m_zeilen[Zeile].Waehlbar()))
        return false;
    i->setCheckState(An ? Qt::Checked : Qt::Unchecked);
    return An;
}

QList<int> TFZahlliste::Ausgewaehlt() const
{
    QList<int> l;
    for (int i = 0; i < grd_Zahlungen->rowCount() && i < m_zeilen.size(); ++i)
        if (const QTableWidgetItem* it = grd_Zahlungen->item(i, zsAuswahl); it && it->checkState() == Qt::Checked)
            l << i;
    return l;
}

void TFZahlliste::auswahlLeeren()
{
    for (int i = 0; i < grd_Zahlungen->rowCount(); ++i)
        Auswahl_Setzen(i, false);
}

void TFZahlliste::btn_AllesAuswaehlenClick()
{
    if (!m_geladen) {
        mv::vcl::messageDlg(QStringLiteral("Alles auswählen nicht möglich: \r\nZahlungsliste enthält keine Einträge."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    for (int i = 0; i < m_zeilen.size(); ++i)
        Auswahl_Setzen(i, true);
}

void TFZahlliste::btn_SummenRechnenClick()
{
    if (!m_geladen) {
        mv::vcl::messageDlgCaption(QStringLiteral("Achtung!"),
                                   QStringLiteral("Summen berechnen nicht möglich:\r\nZahlungsliste enthält keine Einträge."),
                                   mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    const TZahlSummen s = TZahlungsliste::Summen(m_zeilen);
    // money with two decimals, day counts with one
    lbl_Summen->setText(QStringLiteral("Zahlbetrag: ") + zahlZahl(s.Zahlbetrag, 2) + QStringLiteral("   Verzugstage: ")
                        + zahlZahl(s.VerzugsTage, 1) + QStringLiteral("   Skontoverzugstage: ")
                        + zahlZahl(s.SkontoVerzugsTage, 1) + QStringLiteral("   Verzugszinsen: ")
                        + zahlZahl(s.Verzugszinsen, 2) + QStringLiteral("   Skontobetrag: ") + zahlZahl(s.Skontobetrag, 2));
}

bool TFZahlliste::checkAuswahlSortierung()
{
    if (Ausgewaehlt().isEmpty())
        btn_AllesAuswaehlenClick();
    const QList<int> gewaehlt = Ausgewaehlt();
    if (gewaehlt.isEmpty())
        return false;
    QList<TZahlZeile> zeilen;
    for (int i : gewaehlt)
        zeilen << m_zeilen[i];
    if (AdvOfficeRBtn_Sort_KndNr->isChecked() || TZahlungsliste::EinKunde(zeilen))
        return true;
    if (mv::vcl::messageDlg(
            QStringLiteral("Für den Ausdruck der Zahlungsliste wird die Sortierung nach Kundennummer benötigt.\r\nDiese wird "
                           "jetzt automatisch durchgeführt. (Ihre Auswahl bleibt erhalten.)\r\nBitte warten Sie, bis der "
                           "Vorgang abgeschlossen ist und der Druckdialog angezeigt wird.\r\n\r\nUm fortzufahren, wählen "
                           "Sie bitte \"OK\"."),
            mv::vcl::MsgType::Confirmation, mv::vcl::mbOK | mv::vcl::mbCancel)
        != mv::vcl::mrOk) {
        auswahlLeeren();
        return false;
    }
    QList<int> nummern;
    for (const TZahlZeile& z : zeilen)
        nummern << z.NUMMER;
    auswahlLeeren();
    AdvOfficeRBtn_Sort_KndNr->setChecked(true);
    _Zahlungsliste_Laden();
    for (int i = 0; i < m_zeilen.size(); ++i)
        if (nummern.contains(m_zeilen[i].NUMMER))
            Auswahl_Setzen(i, true);
    return true;
}

void TFZahlliste::_Drucken(int Art)
{
    if (!m_geladen || m_zeilen.isEmpty())
        return;
    const TZahlDruck art = static_cast<TZahlDruck>(Art);
    QString bericht = QStringLiteral("Zahlungsliste;1");
    QList<TZahlZeile> zeilen = m_zeilen;
    if (art != TZahlDruck::Liste) {
        if (!checkAuswahlSortierung()) {
            mv::vcl::messageDlg(QStringLiteral("Kein Datensatz ausgewählt.\r\nBitte mindestens einen Datensatz zum Drucken "
                                               "auswählen."),
                                mv::vcl::MsgType::Error, mv::vcl::mbOK);
            return;
        }
        bericht = art == TZahlDruck::Skonto ? QStringLiteral("SkontoNachforderung;3") : QStringLiteral("Nachberechnung;2");
        zeilen.clear();
        for (int i : Ausgewaehlt())
            zeilen << m_zeilen[i];
    }
    if (!m_dienst.ZahlungTmp_Schreiben(zeilen, art, Aktuelle_Benutzernummer))
        return;
    if (!RavePrintDialog) {
        RavePrintDialog = new TRavePrintDialog(this);
        RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
        RavePrintDialog->OnStarting = [this](TRavePrintDialog& d, bool&) {
            // a claim to one filtered customer: the addresses of the current row's customer
            d.SetEMailAdrs({});
            d.SetFaxNrs({});
            const int zeile = grd_Zahlungen->currentRow();
            if (!_dataKunde || m_druckArt == TZahlDruck::Liste || edKundenNrFilter->text().trimmed().isEmpty() || zeile < 0
                || zeile >= m_zeilen.size())
                return;
            QStringList mails, faxe;
            _dataKunde->_Ansprech_Get_EMailAdrs(m_zeilen[zeile].KUNDENNR, QString(), mails);
            _dataKunde->_Ansprech_Get_Faxnrs(m_zeilen[zeile].KUNDENNR, QString(), faxe);
            d.SetEMailAdrs(mails);
            d.SetFaxNrs(faxe);
        };
        RavePrintDialog->OnReportPrepare = [](TRavePrintDialog&, mv::report::Project& projekt, mv::report::ReportSystem&,
                                              TRaveReportSettingsObject*, bool&) {
            projekt.setParameter(QStringLiteral("TmpUserNr"), QString::number(Aktuelle_Benutzernummer));
        };
        RavePrintDialog->OnReportAfterPrint = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                                     TRaveReportSettingsObject*) { m_gedruckt = true; };
        RavePrintDialog->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
            if (_dataGlobal)
                _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
        };
        RavePrintDialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                               const QString& art, const QString& satz, const QString& bearb,
                                               const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    m_gedruckt = false;
    m_druckArt = art;
    RavePrintDialog->SetReports({bericht});
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFZahlliste"), QString());
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    RavePrintDialog->Print();
    if (m_gedruckt && art != TZahlDruck::Liste) {
        QList<int> nummern;
        for (const TZahlZeile& z : zeilen)
            nummern << z.NUMMER;
        if (m_dienst.Nachberechnung_Vermerken(nummern, art, QDate::currentDate()))
            for (int i = 0; i < m_zeilen.size(); ++i)
                if (nummern.contains(m_zeilen[i].NUMMER)) {
                    const int spalte = art == TZahlDruck::Verzugszinsen ? zsZinsDruck : zsSkDruck;
                    grd_Zahlungen->item(i, spalte)->setText(zahlTag(QDate::currentDate()));
                }
    }
}

void TFZahlliste::Verzugszinsen_Neu_Rechnen()
{
    const QList<int> gewaehlt = Ausgewaehlt();
    if (gewaehlt.isEmpty())
        return;
    const double satz = _dataGlobal ? _dataGlobal->VERZUGSZINSEN : 0;
    QString text;
    if (!mv::vcl::inputQuery(QStringLiteral("neu berechnen (") + mv::text::formatFloat(QStringLiteral("0.00"), satz) + QStringLiteral(" %)"),
                             QStringLiteral("Prozentsatz: "), text)
        || text.trimmed().isEmpty())
        return;
    QList<int> nummern;
    for (int i : gewaehlt)
        nummern << m_zeilen[i].NUMMER;
    QString meldung;
    if (!m_dienst.Verzugszinsen_Neu_Rechnen(nummern, text, &meldung)) {
        if (!meldung.isEmpty())
            mv::vcl::messageDlg(meldung, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    mv::vcl::messageDlg(QStringLiteral("Die Verzugszinsen der selekierten Zahlungen wurden neu berechnet.\r\nAnzeige wird "
                                       "aktualisiert!"),
                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
    _Zahlungsliste_Laden();
}
