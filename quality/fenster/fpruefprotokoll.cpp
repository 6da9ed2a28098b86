#include "quality/fenster/fpruefprotokoll.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/office/documents.h"
#include "platform/report/project.h"
#include "platform/richtext/rtf.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

TFPruefprotokoll2::TFPruefprotokoll2(QWidget* owner) : TFQuorForm_MV(owner), m_dienst(new T_dataPruefprotokoll(this))
{
    setObjectName(QStringLiteral("FPruefprotokoll2"));
    setCaption(QStringLiteral("Verwaltung von Prüfprotokollen"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(900, 640);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(
        this, QStringLiteral("Verwaltung von Prüfprotokollen"),
        QStringLiteral("Erfassung und Verwaltung von druckbaren Prüfprotokollen. Geben Sie die gewünschte Reportdatei an, "
                       "die das Protokoll enthält. Optional kann das Protokoll mit dem Fertigungsauftrag gedruckt werden."),
        60));
    auto* filter = benannt(new QGroupBox(QStringLiteral("Filtereinstellungen"), this), "pnl_Filter");
    auto* fl = new QHBoxLayout(filter);
    fl->addWidget(new QLabel(QStringLiteral("Prüfprotokollnummer"), filter));
    ed_FilterNummer = benannt(new QLineEdit(filter), "ed_FilterNummer");
    fl->addWidget(ed_FilterNummer);
    fl->addWidget(new QLabel(QStringLiteral("Prüfprotokollbezeichnung"), filter));
    ed_FilterBezeichnung = benannt(new QLineEdit(filter), "ed_FilterBezeichnung");
    fl->addWidget(ed_FilterBezeichnung, 1);
    m_knoepfe = new TKnopfzeile(this, fl, filter);
    btn_FilterAktualisieren = m_knoepfe->Knopf("btn_FilterAktualisieren", QStringLiteral("Aktualisieren"),
                                               [this] { _SetSQLPruefprotokolle(m_aktuell.PruefprotokollNummer); });
    for (QLineEdit* e : {ed_FilterNummer, ed_FilterBezeichnung})
        connect(e, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { _SetSQLPruefprotokolle(); }); });
    haupt->addWidget(filter);

    auto* mitte = new QHBoxLayout;
    auto* liste = benannt(new QGroupBox(QStringLiteral("Prüfprotokolle"), this), "pnl_Pruefprotokolle");
    auto* ll = new QVBoxLayout(liste);
    grd_Pruefprotokolle = benannt(new QTableWidget(0, 2, liste), "grd_Pruefprotokolle");
    grd_Pruefprotokolle->setHorizontalHeaderLabels({QStringLiteral("Prüfprotokoll-\nNummer"), QStringLiteral("Bezeichnung")});
    grd_Pruefprotokolle->horizontalHeader()->setStretchLastSection(true);
    grd_Pruefprotokolle->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Pruefprotokolle->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_Pruefprotokolle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(grd_Pruefprotokolle, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int vorher, int) {
        if (m_zeigt || zeile == vorher)
            return;
        mv::vcl::guarded([this, zeile] {
            // the edits of the master left are kept first
            Speichern();
            zeigen(zeile);
        });
    });
    ll->addWidget(grd_Pruefprotokolle);
    mitte->addWidget(liste, 1);

    pc_Detaildaten = benannt(new QTabWidget(this), "pc_Detaildaten");
    auto* stamm = benannt(new QWidget(pc_Detaildaten), "ts_Stammdaten");
    auto* sf = new QFormLayout(stamm);
    ed_BEZEICHNUNG = benannt(new QLineEdit(stamm), "ed_BEZEICHNUNG");
    ed_BEZEICHNUNG->setMaxLength(100);
    sf->addRow(QStringLiteral("Bezeichnung"), ed_BEZEICHNUNG);
    cb_REPORT = benannt(new QComboBox(stamm), "cb_REPORT");
    cb_REPORT->setEditable(true);
    sf->addRow(QStringLiteral("Reportname"), cb_REPORT);
    ed_REPORTPROJEKT = benannt(new QLineEdit(stamm), "ed_REPORTPROJEKT");
    ed_REPORTPROJEKT->setReadOnly(true);
    sf->addRow(QStringLiteral("Reportprojekt"), ed_REPORTPROJEKT);
    cb_DRUCKEN_FA = benannt(new QCheckBox(QStringLiteral("Mit Fertigungsauftrag automatisch drucken."), stamm),
                            "cb_DRUCKEN_FA");
    sf->addRow(QString(), cb_DRUCKEN_FA);
    pc_Detaildaten->addTab(stamm, QStringLiteral("Stammdaten"));
    re_VORSPANNTEXT = benannt(new QTextEdit(pc_Detaildaten), "re_VORSPANNTEXT");
    pc_Detaildaten->addTab(re_VORSPANNTEXT, QStringLiteral("Vorspann"));
    re_NACHSPANNTEXT = benannt(new QTextEdit(pc_Detaildaten), "re_NACHSPANNTEXT");
    pc_Detaildaten->addTab(re_NACHSPANNTEXT, QStringLiteral("Nachspann"));
    for (QTextEdit* t : {re_VORSPANNTEXT, re_NACHSPANNTEXT})
        connect(t, &QTextEdit::textChanged, this, [this] { seitenTitel(); });
    auto* details = benannt(new QGroupBox(QStringLiteral("Detaildaten"), this), "pnl_Detaildaten");
    auto* dl = new QVBoxLayout(details);
    dl->addWidget(pc_Detaildaten);
    mitte->addWidget(details, 1);
    haupt->addLayout(mitte, 1);

    auto* fuss = new QHBoxLayout;
    auto* aktionen = new TKnopfzeile(this, fuss);
    btn_Neu = aktionen->Knopf("btn_Neu", QStringLiteral("Neu"), [this] { Neu(); });
    btn_Loeschen = aktionen->Knopf("btn_Loeschen", QStringLiteral("Löschen"), [this] { Loeschen(); });
    btn_ReportBearbeiten =
        aktionen->Knopf("btn_ReportBearbeiten", QStringLiteral("Report bearbeiten"), [this] { Report_Bearbeiten(); });
    btn_Aktualisieren = aktionen->Knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"),
                                        [this] { _SetSQLPruefprotokolle(m_aktuell.PruefprotokollNummer); });
    fuss->addStretch(1);
    btn_Schliessen = aktionen->Knopf("btn_Schliessen", QStringLiteral("Schließen"), [this] { close(); });
    haupt->addLayout(fuss);
    cb_REPORT->installEventFilter(this);
    // disabled until the masters were loaded once
    liste->setEnabled(false);
    details->setEnabled(false);
}

TFPruefprotokoll2::~TFPruefprotokoll2() = default;

void TFPruefprotokoll2::FormCreate()
{
    for (TKnopfzeile* z : findChildren<TKnopfzeile*>())
        z->Rechte_Merken();
}

void TFPruefprotokoll2::doShow()
{
    TFQuorForm_MV::doShow();
    if (m_geladen)
        return;
    ed_FilterNummer->setFocus();
    _SetSQLPruefprotokolle();
}

void TFPruefprotokoll2::_SetSQLPruefprotokolle(int PruefprotokollNummer)
{
    if (!Speichern())
        return;
    m_protokolle = m_dienst->Protokolle(ed_FilterNummer->text().trimmed(), ed_FilterBezeichnung->text().trimmed());
    m_geladen = true;
    findChild<QWidget*>(QStringLiteral("pnl_Pruefprotokolle"))->setEnabled(true);
    findChild<QWidget*>(QStringLiteral("pnl_Detaildaten"))->setEnabled(true);
    m_zeigt = true;
    grd_Pruefprotokolle->setRowCount(0);
    int ziel = m_protokolle.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_protokolle.size(); ++r) {
        const TPruefprotokoll& p = m_protokolle.at(r);
        grd_Pruefprotokolle->insertRow(r);
        grd_Pruefprotokolle->setItem(r, 0, new QTableWidgetItem(QString::number(p.PruefprotokollNummer)));
        grd_Pruefprotokolle->setItem(r, 1, new QTableWidgetItem(p.Bezeichnung));
        if (PruefprotokollNummer > 0 && p.PruefprotokollNummer == PruefprotokollNummer)
            ziel = r;
    }
    if (ziel >= 0)
        grd_Pruefprotokolle->setCurrentCell(ziel, 0);
    m_zeigt = false;
    zeigen(ziel);
}

void TFPruefprotokoll2::zeigen(int Zeile)
{
    m_aktuell = Zeile >= 0 && Zeile < m_protokolle.size() ? m_protokolle.at(Zeile) : TPruefprotokoll();
    const bool da = m_aktuell.SatzNummer > 0;
    ed_BEZEICHNUNG->setText(m_aktuell.Bezeichnung);
    cb_REPORT->clear();
    cb_REPORT->setEditText(m_aktuell.Report);
    ed_REPORTPROJEKT->setText(m_aktuell.Reportprojekt);
    cb_DRUCKEN_FA->setChecked(m_aktuell.DruckenFA);
    mv::richtext::setRtf(re_VORSPANNTEXT->document(), m_aktuell.Vorspanntext);
    mv::richtext::setRtf(re_NACHSPANNTEXT->document(), m_aktuell.Nachspanntext);
    m_vorspannGezeigt = mv::richtext::toRtf(re_VORSPANNTEXT->document());
    m_nachspannGezeigt = mv::richtext::toRtf(re_NACHSPANNTEXT->document());
    pc_Detaildaten->setEnabled(da);
    seitenTitel();
}

void TFPruefprotokoll2::seitenTitel()
{
    pc_Detaildaten->setTabText(1, re_VORSPANNTEXT->toPlainText().trimmed().isEmpty() ? QStringLiteral("Vorspann")
                                                                                     : QStringLiteral("Vorspann (!)"));
    pc_Detaildaten->setTabText(2, re_NACHSPANNTEXT->toPlainText().trimmed().isEmpty() ? QStringLiteral("Nachspann")
                                                                                      : QStringLiteral("Nachspann (!)"));
}

TPruefprotokoll TFPruefprotokoll2::eingaben() const
{
    TPruefprotokoll p = m_aktuell;
    p.Bezeichnung = ed_BEZEICHNUNG->text();
    p.Report = cb_REPORT->currentText();
    p.DruckenFA = cb_DRUCKEN_FA->isChecked();
    // a text that reads as it was shown stays as stored
    const auto text = [](const QTextEdit* e, const QString& gezeigt, const QString& gespeichert) {
        const QString rtf = mv::richtext::toRtf(e->document());
        if (rtf == gezeigt)
            return gespeichert;
        return e->toPlainText().trimmed().isEmpty() ? QString() : rtf;
    };
    p.Vorspanntext = text(re_VORSPANNTEXT, m_vorspannGezeigt, m_aktuell.Vorspanntext);
    p.Nachspanntext = text(re_NACHSPANNTEXT, m_nachspannGezeigt, m_aktuell.Nachspanntext);
    return p;
}

bool TFPruefprotokoll2::geaendert() const
{
    if (m_aktuell.SatzNummer <= 0)
        return false;
    const TPruefprotokoll p = eingaben();
    return p.Bezeichnung != m_aktuell.Bezeichnung || p.Report != m_aktuell.Report || p.DruckenFA != m_aktuell.DruckenFA
        || p.Vorspanntext != m_aktuell.Vorspanntext || p.Nachspanntext != m_aktuell.Nachspanntext
        || m_aktuell.Reportprojekt != T_dataPruefprotokoll::Reportprojekt();
}

bool TFPruefprotokoll2::Speichern()
{
    if (!geaendert())
        return true;
    const TPruefprotokoll p = eingaben();
    if (!m_dienst->Protokoll_Speichern(p))
        return false;
    m_aktuell = p;
    m_aktuell.Reportprojekt = T_dataPruefprotokoll::Reportprojekt();
    for (TPruefprotokoll& q : m_protokolle)
        if (q.SatzNummer == p.SatzNummer)
            q = m_aktuell;
    m_vorspannGezeigt = mv::richtext::toRtf(re_VORSPANNTEXT->document());
    m_nachspannGezeigt = mv::richtext::toRtf(re_NACHSPANNTEXT->document());
    return true;
}

void TFPruefprotokoll2::Neu()
{
    if (!Speichern())
        return;
    const int satz = m_dienst->Protokoll_Neu();
    if (satz <= 0)
        return;
    pc_Detaildaten->setCurrentIndex(0);
    int nummer = 0;
    for (const TPruefprotokoll& p : m_dienst->Protokolle())
        if (p.SatzNummer == satz)
            nummer = p.PruefprotokollNummer;
    // the new master is listed whatever the filter
    ed_FilterNummer->clear();
    ed_FilterBezeichnung->clear();
    _SetSQLPruefprotokolle(nummer);
    ed_BEZEICHNUNG->setFocus();
}

void TFPruefprotokoll2::Loeschen()
{
    if (m_aktuell.SatzNummer <= 0
        || messageDlg(QStringLiteral("Soll das Prüfprotokoll ") + QString::number(m_aktuell.PruefprotokollNummer)
                          + QStringLiteral(" gelöscht werden?"),
                      MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    if (!m_dienst->Protokoll_Loeschen(m_aktuell.SatzNummer))
        return;
    m_aktuell = TPruefprotokoll();
    _SetSQLPruefprotokolle();
}

void TFPruefprotokoll2::Reportnamen_Laden()
{
    const QString datei = T_dataPruefprotokoll::Reportprojekt();
    const QString name = cb_REPORT->currentText();
    cb_REPORT->clear();
    // a master pointing elsewhere takes the standard file
    ed_REPORTPROJEKT->setText(datei);
    if (!QFileInfo::exists(datei)) {
        messageDlg(QStringLiteral("Die Reportdatei ") + datei + QStringLiteral("existiert nicht!"), MsgType::Error,
                   mv::vcl::mbOK);
        cb_REPORT->setEditText(name);
        return;
    }
    cb_REPORT->addItems(mv::report::Project::reportNamesOf(datei));
    cb_REPORT->setEditText(name);
}

void TFPruefprotokoll2::Report_Bearbeiten()
{
    const QString datei = T_dataPruefprotokoll::Reportprojekt();
    if (!QFileInfo::exists(datei))
        return;
    if (mv::office::openDocument(datei, {QStringLiteral("rav")}) != mv::office::OpenResult::Opened)
        messageDlg(QStringLiteral("Die Reportdatei ") + datei + QStringLiteral(" konnte nicht geöffnet werden."),
                   MsgType::Error, mv::vcl::mbOK);
}

bool TFPruefprotokoll2::eventFilter(QObject* o, QEvent* e)
{
    // the report names when the drop-down opens
    if (o == cb_REPORT && e->type() == QEvent::MouseButtonPress && m_aktuell.SatzNummer > 0)
        mv::vcl::guarded([this] { Reportnamen_Laden(); });
    return TFQuorForm_MV::eventFilter(o, e);
}

bool TFPruefprotokoll2::closeQuery()
{
    return Speichern() && TFQuorForm_MV::closeQuery();
}
