#include "quotations/anfrageliste/fkundenanfrposauswahl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "quotations/anfrage/anfrageabfragen.h"

using fensterbau::benannt;

namespace {
const QString kTitelPositionen = QStringLiteral("Offene Positionen aus Kundenanfragen");

QLineEdit* feld(QWidget* owner, QHBoxLayout* zeile, const QString& text, const char* name, bool ziffern = false)
{
    zeile->addWidget(new QLabel(text, owner));
    auto* e = benannt(new QLineEdit(owner), name);
    if (ziffern)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    zeile->addWidget(e);
    return e;
}

QComboBox* auswahl(QWidget* owner, QHBoxLayout* zeile, const QString& text, const char* name, const QStringList& eintraege)
{
    zeile->addWidget(new QLabel(text, owner));
    auto* c = benannt(new QComboBox(owner), name);
    c->setEditable(true);  // typed text filters like the entry
    c->addItems(eintraege);
    zeile->addWidget(c);
    return c;
}
} // namespace

TFKundenAnfrPosAuswahl::TFKundenAnfrPosAuswahl(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKundenAnfrPosAuswahl"));
    setClassName(QStringLiteral("TFKundenAnfrPosAuswahl"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(1100, 560);
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    qryKundAnfrPos = benannt(new mv::db::Query(this), "qryKundAnfrPos");
    qryKundAnfrPos->setTransaction(ta_Lokal);
    fensterbau::anbinden({ta_Lokal}, {qryKundAnfrPos});
    dsKundAnfrPos = benannt(new mv::db::DataSource(this), "dsKundAnfrPos");
    dsKundAnfrPos->setDataSet(qryKundAnfrPos);

    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, kTitelPositionen,
                               QStringLiteral("Wählen Sie hier die Positionen aus einer Anfrage, die ins  Angebot "
                                              "übernommen werden sollen. Die Reihenfolge des Anklickens bestimmt die "
                                              "Reihenfolge im Angebot."),
                               40);
    v->addWidget(ip_Kopf);
    auto* filter = new QHBoxLayout;
    edKundenNr = feld(this, filter, QStringLiteral("Kundennummer"), "edKundenNr", true);
    edKundenNr->setMaxLength(5);
    edProjektNr = feld(this, filter, QStringLiteral("Projektnummer%"), "edProjektNr");
    edKundAnfrageNr = feld(this, filter, QStringLiteral("Kundenanfrage-\r\nnummer%"), "edKundAnfrageNr");
    cbAngeboten = auswahl(this, filter, QStringLiteral("Angeboten"), "cbAngeboten",
                          {QStringLiteral("<Keine Auswahl>"), QStringLiteral("Angeboten"),
                           QStringLiteral("Nicht angeboten")});
    cbKalkuliert = auswahl(this, filter, QStringLiteral("Kalkuliert"), "cbKalkuliert",
                           {QStringLiteral("<Keine Auswahl>"), QStringLiteral("Kalkuliert"),
                            QStringLiteral("Nicht kalkuliert")});
    edAngebotNr = feld(this, filter, QStringLiteral("Angebotnummer"), "edAngebotNr", true);
    edAnfrageNr = feld(this, filter, QStringLiteral("Anfragenummer"), "edAnfrageNr", true);
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"),
                                        QStringLiteral("Ansicht / Auswahl aktualisieren"));
    filter->addWidget(btn_Aktualisieren);
    v->addLayout(filter);
    grdKundAnfrPos = fensterbau::gitter(this, "grdKundAnfrPos", dsKundAnfrPos,
                                        {{"ANFRAGENR", QStringLiteral("Anfrage-Nr.")},
                                         {"ANFRAGEPOS", QStringLiteral("Pos.")},
                                         {"KUNDENNR", QStringLiteral("Kunden-~nummer")},
                                         {"SUCHNAME", QStringLiteral("Kunde")},
                                         {"KUNDANFRAGENR", QStringLiteral("Anfrage-Nr. Kunde")},
                                         {"MENGE", QStringLiteral("Menge")},
                                         {"MENG_EINH", QStringLiteral("Meh.")},
                                         {"ARTIKELNR", QStringLiteral("Artikel-Nr.")},
                                         {"ARTIKELBEZEICHNUNG", QStringLiteral("Artikel-Bez.")},
                                         {"PREISART", QStringLiteral("Kz")},
                                         {"ABGABETERMIN", QStringLiteral("Abgabe-~Termin")},
                                         {"USERNAME", QStringLiteral("Anwender")},
                                         {"KALKULIERT", QStringLiteral("Kalkuliert")},
                                         {"ANGEBOTNR", QStringLiteral("Angebot-~Pos")},
                                         {"NUMMER", QStringLiteral("Satz")}});
    // the record number is read for the caller, not shown
    grdKundAnfrPos->Columns().ColumnByName(QStringLiteral("NUMMER"))->SetVisible(false);
    grdKundAnfrPos->MultiSelect = true;
    grdKundAnfrPos->OnSelect = [this](mv::comp::TwowCustomDBGrid&, int row, bool markiert) {
        m_markiert.removeAll(row);
        if (markiert)
            m_markiert.append(row);
    };
    v->addWidget(grdKundAnfrPos, 1);
    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    fuss->addWidget(btn_Uebernehmen);
    fuss->addWidget(btn_Abbrechen);
    v->addLayout(fuss);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Abbrechen);
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _Einstellen(); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
}

TFKundenAnfrPosAuswahl::~TFKundenAnfrPosAuswahl() = default;

void TFKundenAnfrPosAuswahl::FormCreate()
{
    setCaption(kTitelPositionen);
    Abgebrochen = false;
    if (!ta_Lokal->active())
        ta_Lokal->start();
}

void TFKundenAnfrPosAuswahl::doShow()
{
    if (Vorgabe_KundenNr > 0)
        edKundenNr->setText(QString::number(Vorgabe_KundenNr));
    if (Vorgabe_AnfrageNr > 0)
        edAnfrageNr->setText(QString::number(Vorgabe_AnfrageNr));
    if (Vorgabe_Kalkuliert >= 0 && Vorgabe_Kalkuliert < cbKalkuliert->count())
        cbKalkuliert->setCurrentIndex(Vorgabe_Kalkuliert);
    if (Vorgabe_Angeboten >= 0 && Vorgabe_Angeboten < cbAngeboten->count())
        cbAngeboten->setCurrentIndex(Vorgabe_Angeboten);
    TFQuorForm_MV::doShow();
    _Einstellen();
}

void TFKundenAnfrPosAuswahl::_Einstellen()
{
    TAnfragePosFilter f;
    f.KundenNr = edKundenNr->text();
    f.KundAnfrageNr = edKundAnfrageNr->text();
    f.ProjektNr = edProjektNr->text();
    f.AngebotNr = edAngebotNr->text();
    f.Kalkuliert = cbKalkuliert->currentText();
    f.AnfrageNr = edAnfrageNr->text();
    f.Angeboten = cbAngeboten->currentText();
    const bool joker = !_dataGlobal || _dataGlobal->Filter_Automatisch_mit_Joker != QLatin1String("N");
    const TAnfrageAbfrage a = _AnfragePositionen_Abfrage(f, joker);
    mv::vcl::WaitCursor warten;
    m_markiert.clear();
    try {
        qryKundAnfrPos->close();
        grdKundAnfrPos->Clear();
        if (!ta_Lokal->active())
            ta_Lokal->start();
        qryKundAnfrPos->setSql(a.Sql);
        for (auto it = a.Werte.cbegin(); it != a.Werte.cend(); ++it)
            qryKundAnfrPos->paramByName(it.key()).setValue(it.value());
        if (_SQL_Anzeigen(zQuorSQLAnzeige(), a.Sql))
            qryKundAnfrPos->open();
    } catch (const std::exception& e) {
        qryKundAnfrPos->close();
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(qryKundAnfrPos, QStringLiteral("TFKundenAnfrPosAuswahl._Einstellen()"),
                                              QStringLiteral("Fehler beim Ermitteln der Kundenanfragepositionen.\r\n")
                                                  + QString::fromUtf8(e.what()),
                                              &e);
    }
}

QList<QVariantMap> TFKundenAnfrPosAuswahl::Markierte_Positionen() const
{
    QList<QVariantMap> zeilen;
    const mv::comp::TwowDBGridDataLink& link = grdKundAnfrPos->DataLink();
    for (int row : m_markiert) {
        QVariantMap z;
        for (const char* f : {"NUMMER", "ARTIKELNR", "PREISART", "ANFRAGEPOS", "ANFRAGENR", "MENGE", "ARTIKELBEZEICHNUNG"})
            z.insert(QLatin1String(f), link.GetAsStringByRecNo(row, QLatin1String(f)));
        zeilen << z;
    }
    return zeilen;
}

void TFKundenAnfrPosAuswahl::Uebernehmen()
{
    if (grdKundAnfrPos->Count() == 0) {
        mv::vcl::messageDlg(QStringLiteral("Es sind keine Anfragepositionen zur Auswahl vorhanden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (m_markiert.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie mindestens eine Anfrageposition aus."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    Abgebrochen = false;
    if (isModal())
        setModalResult(mv::vcl::mrOk);
    else
        close();
}

void TFKundenAnfrPosAuswahl::Abbrechen()
{
    Abgebrochen = true;
    if (isModal())
        setModalResult(mv::vcl::mrCancel);
    else
        close();
}

void TFKundenAnfrPosAuswahl::doClose(mv::vcl::CloseAction& action)
{
    // the caller reads the marked rows, then closes the query and commits
    TFQuorForm_MV::doClose(action);
}
