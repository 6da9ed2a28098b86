// The dunning window: filters, the list of due invoices with their
// dunning history, letters, overdue list and the booking question.
#include "invoicing/mahnung/fmahnungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/system/datasystem.h"
#include "components/infopanel/infopanel.h"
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
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "partners/daten/kundenwahl.h"

namespace {

QString mahnBetrag(double v)
{
    return QLocale(QLocale::German).toString(v, 'f', 2);
}

QString mahnDatum(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

enum MahnSpalte {
    spKundenNr, spName, spRechNr, spDatum, spGesamt, spZahlung, spOffen, spZiel, spTage, spZinsen, spStufe,
    spLetztes, spWaehrung, spMahnen, spAnzahl
};

} // namespace

TFMahnungen::TFMahnungen(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFMahnungen"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(QStringLiteral("Mahnungen"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("Mahnungen"));
    ip_Kopf->SetCaption(QStringLiteral(
        "Hier erhalten Sie eine Übersicht der zur Mahnung fälligen Rechnungen. Geben Sie die gewünschte Fälligkeit und "
        "optional weitere Filtereinstellungen an. Mit der Option \"Alle Rechnungen mahnen\" werden in der Liste alle "
        "Rechnungen zur Mahnung ausgewählt bzw. die Auswahl wieder aufgehoben werden. Stornierte Rechnungen bleiben beim "
        "Ermitteln der zu mahnenden Rechnungen unberücksichtigt."));
    haupt->addWidget(ip_Kopf);

    auto* filter = new QGridLayout();
    tDatum = new QDateEdit(QDate::currentDate(), this);
    tDatum->setObjectName(QStringLiteral("tDatum"));
    tDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    tDatum->setToolTip(QStringLiteral("Fällige Rechnungen für Mahnungen, bis Fälligkeitsdatum"));
    tKundenNr = new QLineEdit(this);
    tKundenNr->setObjectName(QStringLiteral("tKundenNr"));
    BtKundenNrListe = mv::vcl::button(this, QStringLiteral("BtKundenNrListe"), QStringLiteral("F8"), QStringLiteral("Kunden-Liste"));
    cb_Rechnung_Mahnung = new QComboBox(this);
    cb_Rechnung_Mahnung->setObjectName(QStringLiteral("cb_Rechnung_Mahnung"));
    cb_Rechnung_Mahnung->addItems({QStringLiteral("Alle fälligen Rechnungen"), QStringLiteral("Neue Mahnungen"),
                                   QStringLiteral("Nur 3. Mahnungen")});
    cb_Sortierung = new QComboBox(this);
    cb_Sortierung->setObjectName(QStringLiteral("cb_Sortierung"));
    cb_Sortierung->addItems({QStringLiteral("Kundennummer"), QStringLiteral("Fälligkeit"), QStringLiteral("Kundenname"),
                             QStringLiteral("Rechnungsnummer"), QStringLiteral("Rechnungsdatum"),
                             QStringLiteral("Rechnungsbetrag (netto)"), QStringLiteral("Mahnstufe")});
    cb_Sortierung->setCurrentIndex(static_cast<int>(TMahnSortierung::Faelligkeit));
    rbn_SortAsc = new QRadioButton(QStringLiteral("Aufsteigend"), this);
    rbn_SortAsc->setObjectName(QStringLiteral("rbn_SortAsc"));
    rbn_SortAsc->setChecked(true);
    rbn_SortDesc = new QRadioButton(QStringLiteral("Absteigend"), this);
    rbn_SortDesc->setObjectName(QStringLiteral("rbn_SortDesc"));
    filter->addWidget(new QLabel(QStringLiteral("Fälligkeit"), this), 0, 0);
    filter->addWidget(tDatum, 0, 1);
    filter->addWidget(new QLabel(QStringLiteral("Kunden-\r\nnummer"), this), 0, 2);
    filter->addWidget(tKundenNr, 0, 3);
    filter->addWidget(BtKundenNrListe, 0, 4);
    filter->addWidget(new QLabel(QStringLiteral("Rechnung/\r\nMahnung"), this), 1, 0);
    filter->addWidget(cb_Rechnung_Mahnung, 1, 1);
    filter->addWidget(cb_Sortierung, 1, 3);
    filter->addWidget(rbn_SortAsc, 1, 4);
    filter->addWidget(rbn_SortDesc, 1, 5);
    haupt->addLayout(filter);

    auto* knoepfe = new QHBoxLayout();
    AdvGlowButton51 = mv::vcl::button(this, QStringLiteral("AdvGlowButton51"), QStringLiteral("Aktualisieren"), QStringLiteral("Anzeige aktualisieren"));
    check_Auswahl_Alle = new QCheckBox(QStringLiteral("Alle Rechnungen mahnen"), this);
    check_Auswahl_Alle->setObjectName(QStringLiteral("check_Auswahl_Alle"));
    btn_Drucken_Mahnungen = mv::vcl::button(this, QStringLiteral("btn_Drucken_Mahnungen"), QStringLiteral("Mahnungen"), QStringLiteral("Neue Mahnstufe berechnen und Mahnungen drucken"));
    btn_Drucken_Verzugsliste = mv::vcl::button(this, QStringLiteral("btn_Drucken_Verzugsliste"), QStringLiteral("Verzugsliste"), QStringLiteral("Übersicht als Verzugsliste drucken"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    knoepfe->addWidget(AdvGlowButton51);
    knoepfe->addWidget(check_Auswahl_Alle);
    knoepfe->addStretch(1);
    for (QPushButton* b : {btn_Drucken_Mahnungen, btn_Drucken_Verzugsliste, btn_Schliessen})
        knoepfe->addWidget(b);
    haupt->addLayout(knoepfe);

    grd_Mahnungen = new QTableWidget(0, spAnzahl, this);
    grd_Mahnungen->setObjectName(QStringLiteral("grd_Mahnungen"));
    grd_Mahnungen->setHorizontalHeaderLabels(
        {QStringLiteral("Kunden-\nnummer"), QStringLiteral("Kunde"), QStringLiteral("Rechnungs-\nnummer *"),
         QStringLiteral("Rechnungs-\ndatum"), QStringLiteral("Gesamt-\nbetrag"), QStringLiteral("Bezahlte\nSumme"),
         QStringLiteral("Offene\nSumme"), QStringLiteral("Fälligkeit"), QStringLiteral("Verzugs-\ntage"),
         QStringLiteral("Verzugs-\nzinsen"), QStringLiteral("Mahn-\nstufe"), QStringLiteral("Letztes\nMahndatum"),
         QStringLiteral("Währung"), QStringLiteral("Mahnen")});
    grd_Mahnungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Mahnungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Mahnungen->setSelectionMode(QAbstractItemView::SingleSelection);
    haupt->addWidget(grd_Mahnungen, 1);
    lbl_Summen = new QLabel(this);
    lbl_Summen->setObjectName(QStringLiteral("lbl_Summen"));
    haupt->addWidget(lbl_Summen);

    lbl_Mahnstatus = new QLabel(QStringLiteral("Mahnstatus / Mahnverlauf von Rechnung "), this);
    lbl_Mahnstatus->setObjectName(QStringLiteral("lbl_Mahnstatus"));
    lv_Mahnstatus = new QTreeWidget(this);
    lv_Mahnstatus->setObjectName(QStringLiteral("lv_Mahnstatus"));
    lv_Mahnstatus->setRootIsDecorated(false);
    lv_Mahnstatus->setHeaderLabels({QString(), QStringLiteral("1. Mahnung"), QStringLiteral("2. Mahnung"),
                                    QStringLiteral("3. Mahnung")});
    lv_Mahnstatus->setMaximumHeight(110);
    haupt->addWidget(lbl_Mahnstatus);
    haupt->addWidget(lv_Mahnstatus);
    lbl_Anzahl = new QLabel(QStringLiteral("Anzahl"), this);
    lbl_Anzahl->setObjectName(QStringLiteral("lbl_Anzahl"));
    haupt->addWidget(lbl_Anzahl);

    btn_Drucken_Mahnungen->setEnabled(false);
    btn_Drucken_Verzugsliste->setEnabled(false);

    // the SQL display of the system menu shows each list statement first
    m_dienst.SqlAnzeige = [this](const QString& Sql) { return _SQL_Anzeigen(zQuorSQLAnzeige(), Sql); };
    connect(AdvGlowButton51, &QPushButton::clicked, this, [this] { _SucheStarten(); });
    connect(btn_Drucken_Mahnungen, &QPushButton::clicked, this, [this] { btn_Drucken_MahnungenClick(); });
    connect(btn_Drucken_Verzugsliste, &QPushButton::clicked, this, [this] { btn_Drucken_VerzugslisteClick(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(check_Auswahl_Alle, &QCheckBox::clicked, this, [this](bool an) {
        for (int i = 0; i < grd_Mahnungen->rowCount(); ++i)
            Auswahl_Setzen(i, an);
    });
    connect(tKundenNr, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() == 5)
            cb_Sortierung->setCurrentIndex(static_cast<int>(TMahnSortierung::Faelligkeit));
    });
    connect(tKundenNr, &QLineEdit::returnPressed, this, [this] { _SucheStarten(); });
    connect(BtKundenNrListe, &QPushButton::clicked, this, [this] {
        if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
            tKundenNr->setText(QString::number(k->KundenNr));
    });
    connect(grd_Mahnungen, &QTableWidget::currentCellChanged, this, [this] { statusFuellen(); });
    connect(grd_Mahnungen, &QTableWidget::cellDoubleClicked, this, [this](int zeile) { rechnungOeffnen(zeile); });
    connect(grd_Mahnungen->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte == spRechNr)
            rechnungOeffnen(grd_Mahnungen->currentRow());
    });
}

TFMahnungen::~TFMahnungen() = default;

void TFMahnungen::doShow()
{
    TFQuorForm_MV::doShow();
    // the default sort of the settings ("Mahnwesen_Sortierung", a sort value)
    QString wert = QStringLiteral("1");
    if (_dataSystem) {
        try {
            wert = _dataSystem->_Get_SystemParameter(QStringLiteral("Mahnwesen_Sortierung"), wert).trimmed();
        } catch (const std::exception&) {
            // without the setting the default sort holds
        }
    }
    bool ok = false;
    const int sortierung = wert.toInt(&ok);
    if (ok && sortierung >= 0 && sortierung < cb_Sortierung->count())
        cb_Sortierung->setCurrentIndex(sortierung);
    btn_Drucken_Mahnungen->setEnabled(false);
    btn_Drucken_Verzugsliste->setEnabled(false);
    tDatum->setFocus();
}

void TFMahnungen::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        _SucheStarten();
        return;
    }
    if (e->key() == Qt::Key_F8) {
        BtKundenNrListe->click();
        return;
    }
    TFQuorForm_MV::keyPressEvent(e);
}

int TFMahnungen::_SucheStarten()
{
    TMahnFilter f;
    f.Stichtag = tDatum->date();
    f.KundenNr = tKundenNr->text();
    f.Art = static_cast<TMahnListe>(cb_Rechnung_Mahnung->currentIndex());
    f.Sortierung = static_cast<TMahnSortierung>(cb_Sortierung->currentIndex());
    f.Absteigend = rbn_SortDesc->isChecked();
    bool ok = false;
    m_zeilen = m_dienst.Suchen(f, &ok);
    lv_Mahnstatus->clear();
    check_Auswahl_Alle->setChecked(false);
    grd_Mahnungen->setRowCount(0);
    grd_Mahnungen->setRowCount(m_zeilen.size());
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const TMahnZeile& z = m_zeilen[i];
        const QStringList werte{z.KUNDENNR,
                                z.NAME,
                                QString::number(z.RECHNR),
                                mahnDatum(z.DRUCKDATUM.date()),
                                mahnBetrag(z.GESAMT),
                                mahnBetrag(z.ZAHLUNG),
                                mahnBetrag(z.Offen),
                                mahnDatum(z.ZIELDATUM),
                                z.MitVerzug ? QString::number(z.VerzugsTage) : QString(),
                                z.MitVerzug ? mahnBetrag(z.VerzugsZinsen) : QString(),
                                QString::number(z.MAHNSTUFE),
                                mahnDatum(z.LetztesMahndatum()),
                                z.WAEHRKZ};
        for (int s = 0; s < werte.size(); ++s)
            grd_Mahnungen->setItem(i, s, new QTableWidgetItem(werte[s]));
        auto* auswahl = new QTableWidgetItem();
        auswahl->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auswahl->setCheckState(Qt::Unchecked);
        grd_Mahnungen->setItem(i, spMahnen, auswahl);
    }
    lbl_Summen->setText(QStringLiteral("Offen: ") + summeOffen() + QStringLiteral("   Verzugszinsen: ") + summeZinsen());
    lbl_Anzahl->setText(QStringLiteral("Anzahl ") + QString::number(m_zeilen.size()));
    btn_Drucken_Mahnungen->setEnabled(!m_zeilen.isEmpty());
    btn_Drucken_Verzugsliste->setEnabled(!m_zeilen.isEmpty());
    if (!m_zeilen.isEmpty())
        grd_Mahnungen->setCurrentCell(0, 0);
    return ok ? m_zeilen.size() : -1;
}

QString TFMahnungen::summeOffen() const
{
    double s = 0;
    for (const TMahnZeile& z : m_zeilen)
        s += z.Offen;
    return mahnBetrag(s);
}

QString TFMahnungen::summeZinsen() const
{
    double s = 0;
    for (const TMahnZeile& z : m_zeilen)
        s += z.VerzugsZinsen;
    return mahnBetrag(s);
}

void TFMahnungen::Auswahl_Setzen(int Zeile, bool An)
{
    if (QTableWidgetItem* i = grd_Mahnungen->item(Zeile, spMahnen))
        i->setCheckState(An ? Qt::Checked : Qt::Unchecked);
}

QList<int> TFMahnungen::Ausgewaehlt() const
{
    QList<int> l;
    for (int i = 0; i < grd_Mahnungen->rowCount() && i < m_zeilen.size(); ++i)
        if (const QTableWidgetItem* it = grd_Mahnungen->item(i, spMahnen); it && it->checkState() == Qt::Checked)
            l << i;
    return l;
}

void TFMahnungen::statusFuellen()
{
    lv_Mahnstatus->clear();
    const int zeile = grd_Mahnungen->currentRow();
    if (zeile < 0 || zeile >= m_zeilen.size()) {
        lbl_Mahnstatus->setText(QStringLiteral("Mahnstatus / Mahnverlauf von Rechnung "));
        return;
    }
    const TMahnZeile& z = m_zeilen[zeile];
    lbl_Mahnstatus->setText(QStringLiteral("Mahnstatus / Mahnverlauf von Rechnung ") + QString::number(z.RECHNR));
    const TMahnStatus s = m_dienst.Status(z);
    if (!s.Faellig[0].isValid())
        return;
    auto* karenz = new QTreeWidgetItem(lv_Mahnstatus);
    auto* faellig = new QTreeWidgetItem(lv_Mahnstatus);
    auto* gemahnt = new QTreeWidgetItem(lv_Mahnstatus);
    karenz->setText(0, QStringLiteral("Karenztage ab Fälligkeit:"));
    faellig->setText(0, QStringLiteral("Fälligkeit: ") + mahnDatum(z.ZIELDATUM));
    gemahnt->setText(0, QStringLiteral("Gemahnt am:"));
    for (int i = 0; i < 3; ++i) {
        karenz->setText(i + 1, QString::number(s.Karenztage[i]) + QStringLiteral(" Tage"));
        faellig->setText(i + 1, mahnDatum(s.Faellig[i]));
        gemahnt->setText(i + 1, mahnDatum(s.Gemahnt[i]));
    }
}

void TFMahnungen::rechnungOeffnen(int Zeile)
{
    if (Zeile < 0 || Zeile >= m_zeilen.size())
        return;
    _Bereichsfenster_Zeigen(QStringLiteral("TFRechnung"), Formular_Schluessel_2, QString::number(m_zeilen[Zeile].RECHNR));
}

bool TFMahnungen::drucken(const QString& Bericht)
{
    if (!RavePrintDialog) {
        RavePrintDialog = new TRavePrintDialog(this);
        RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
        RavePrintDialog->OnStarting = [this](TRavePrintDialog& d, bool&) {
            // the recipients: the filtered customer, else the customer of the current row
            QString kunde = tKundenNr->text().trimmed();
            const int zeile = grd_Mahnungen->currentRow();
            if (kunde.isEmpty() && zeile >= 0 && zeile < m_zeilen.size())
                kunde = m_zeilen[zeile].KUNDENNR;
            d.BereichName = QStringLiteral("Mahnwesen");
            if (!_dataKunde || kunde.isEmpty())
                return;
            d.KundenNummer = kunde.toInt();
            d.FaxNr = _dataKunde->_Kunde_Get_KundAspFaxnr(kunde, QString());
            d.EMailAdr = _dataKunde->_Kunde_Get_KundAspEMail(kunde, QString());
            QStringList mails, faxe;
            _dataKunde->_Ansprech_Get_EMailAdrs(kunde, QString(), mails);
            _dataKunde->_Ansprech_Get_Faxnrs(kunde, QString(), faxe);
            d.SetEMailAdrs(mails);
            d.SetFaxNrs(faxe);
        };
        RavePrintDialog->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt,
                                                  mv::report::ReportSystem&, TRaveReportSettingsObject*, bool&) {
            projekt.setParameter(QStringLiteral("SummeOffen"), summeOffen());
            projekt.setParameter(QStringLiteral("SummeVerzZinsen"), summeZinsen());
            projekt.setParameter(QStringLiteral("TmpUserNr"), QString::number(Aktuelle_Benutzernummer));
        };
        RavePrintDialog->OnReportAfterPrint = [this](TRavePrintDialog&, mv::report::Project&,
                                                     mv::report::ReportSystem&, TRaveReportSettingsObject*) {
            m_gedruckt = true;
        };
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
    RavePrintDialog->SetReports({Bericht});
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFMahnungen"), QString());
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    RavePrintDialog->Print();
    return m_gedruckt;
}

void TFMahnungen::btn_Drucken_MahnungenClick()
{
    QList<TMahnZeile> gewaehlt;
    for (int i : Ausgewaehlt())
        gewaehlt << m_zeilen[i];
    if (gewaehlt.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie mindestens eine Rechnung zur Mahnung aus."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!m_dienst.Mahnungen_Schreiben(gewaehlt, Aktuelle_Benutzernummer, QDate::currentDate()))
        return;
    if (drucken(QStringLiteral("Mahnung;1"))
        && mv::vcl::messageDlg(QStringLiteral("Soll(en) die Mahnung(en) nach dem Ausdruck verbucht werden?\r\n(Eintrag von "
                                              "Mahnstufe und Mahndatum in Rechnung)"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
               == mv::vcl::mrYes)
        _Mahnungen_Verbuchen();
    const int aktuell = grd_Mahnungen->currentRow();
    const int nr = aktuell >= 0 && aktuell < m_zeilen.size() ? m_zeilen[aktuell].RECHNR : 0;
    _SucheStarten();
    for (int i = 0; i < m_zeilen.size(); ++i)
        if (m_zeilen[i].RECHNR == nr)
            grd_Mahnungen->setCurrentCell(i, 0);
}

bool TFMahnungen::_Mahnungen_Verbuchen()
{
    QList<int> nummern;
    for (int i : Ausgewaehlt())
        nummern << m_zeilen[i].RECHNR;
    const bool ok = m_dienst.Mahnungen_Verbuchen(nummern, QDate::currentDate()) >= 0;
    for (int i = 0; i < grd_Mahnungen->rowCount(); ++i)
        Auswahl_Setzen(i, false);
    return ok;
}

void TFMahnungen::btn_Drucken_VerzugslisteClick()
{
    if (m_zeilen.isEmpty())
        return;
    if (m_dienst.Verzugsliste_Schreiben(m_zeilen, Aktuelle_Benutzernummer, QDate::currentDate()))
        drucken(QStringLiteral("Verzugsliste;2"));
}
