#include "quotations/angebotauswahl/fangposauswahl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {
const QString kTitelPositionen = QStringLiteral("Auswahl Angebotspositionen");
}

TFAngpos_Auswahl::TFAngpos_Auswahl(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAngpos_Auswahl"));
    setClassName(QStringLiteral("TFAngpos_Auswahl"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(900, 480);
    TA_Temp = fensterbau::transaktion(this, "TA_Temp");
    qry_AngebotPos_Auswahl = benannt(new mv::db::Query(this), "qry_AngebotPos_Auswahl");
    qry_AngebotPos_Auswahl->setTransaction(TA_Temp);
    fensterbau::anbinden({TA_Temp}, {qry_AngebotPos_Auswahl});
    ds_AngebotPos_Auswahl = benannt(new mv::db::DataSource(this), "ds_AngebotPos_Auswahl");
    ds_AngebotPos_Auswahl->setDataSet(qry_AngebotPos_Auswahl);

    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, kTitelPositionen,
                               QStringLiteral("Wählen Sie die Positionen aus, die in einen Auftrag übernommen werden "
                                              "sollen. Die Auftragspositionen werden in der Reihenfolge des Anklickens "
                                              "erzeugt."),
                               40);
    v->addWidget(ip_Kopf);
    auto* oben = new QHBoxLayout;
    rbn_PosOhneAuftrag = benannt(new QRadioButton(QStringLiteral("Positionen\r\nohne Auftrag"), this), "rbn_PosOhneAuftrag");
    rbn_AllePos = benannt(new QRadioButton(QStringLiteral("Alle Positionen"), this), "rbn_AllePos");
    oben->addWidget(rbn_PosOhneAuftrag);
    oben->addWidget(rbn_AllePos);
    oben->addStretch(1);
    btn_AllesAuswaehlen = mv::vcl::button(this, QStringLiteral("btn_AllesAuswaehlen"), QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben = mv::vcl::button(this, QStringLiteral("btn_AuswahlAufheben"), QStringLiteral("Auswahl aufheben"));
    oben->addWidget(btn_AllesAuswaehlen);
    oben->addWidget(btn_AuswahlAufheben);
    v->addLayout(oben);
    grdAngpos = fensterbau::gitter(this, "grdAngpos", ds_AngebotPos_Auswahl,
                                   {{"POS", QStringLiteral("Position")},
                                    {"BMENGE", QStringLiteral("Menge")},
                                    {"ARTIKELNR", QStringLiteral("Artikelnummer")},
                                    {"ARTIKELBEZ", QStringLiteral("Artikelbezeichnung F2")},
                                    {"EINZELPREIS", QStringLiteral("Einzelpreis")},
                                    {"PREISART", QStringLiteral("Preisart")},
                                    {"RABATT", QStringLiteral("Rabatt")},
                                    {"SUMME", QStringLiteral("Summe")},
                                    {"NUMMER", QStringLiteral("Satz")}});
    grdAngpos->Columns().ColumnByName(QStringLiteral("NUMMER"))->SetVisible(false);
    grdAngpos->MultiSelect = true;
    grdAngpos->OnSelect = [this](mv::comp::TwowCustomDBGrid&, int row, bool an) {
        m_angehakt.removeAll(row);
        if (an)
            m_angehakt.append(row);
    };
    v->addWidget(grdAngpos, 1);
    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    fuss->addWidget(btn_Uebernehmen);
    fuss->addWidget(btn_Abbrechen);
    v->addLayout(fuss);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Abbrechen);
    rbn_PosOhneAuftrag->setChecked(true);
    for (QRadioButton* r : {rbn_PosOhneAuftrag, rbn_AllePos})
        connect(r, &QRadioButton::toggled, this, [this](bool an) {
            if (an && isVisible())
                _Positionen_Ermitteln();
        });
    connect(btn_AllesAuswaehlen, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < grdAngpos->Count(); ++i)
            grdAngpos->SetSelectedByIndex(i, true);
    });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < grdAngpos->Count(); ++i)
            grdAngpos->SetSelectedByIndex(i, false);
    });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
}

TFAngpos_Auswahl::~TFAngpos_Auswahl() = default;

void TFAngpos_Auswahl::FormCreate()
{
    setCaption(kTitelPositionen);
}

void TFAngpos_Auswahl::doShow()
{
    TFQuorForm_MV::doShow();
    rbn_PosOhneAuftrag->setChecked(true);
    _Positionen_Ermitteln();
}

void TFAngpos_Auswahl::_Positionen_Ermitteln()
{
    QStringList z{QStringLiteral("select"), QStringLiteral("  A.*"), QStringLiteral("from ANGEBOTPOS A"),
                  QStringLiteral("where"), QStringLiteral("  (A.ANGEBOTNR = :iAngebotNr)")};
    if (rbn_PosOhneAuftrag->isChecked())
        z << QStringLiteral("  and (A.AUFTRAGERHALTEN = 'N')");
    z << QStringLiteral("order by") << QStringLiteral("  A.POS,") << QStringLiteral("  A.NUMMER");
    mv::vcl::WaitCursor warten;
    m_angehakt.clear();
    try {
        qry_AngebotPos_Auswahl->close();
        grdAngpos->Clear();
        transaktionErneuern(TA_Temp);
        qry_AngebotPos_Auswahl->setSql(z.join(QStringLiteral("\r\n")));
        qry_AngebotPos_Auswahl->paramByName(QStringLiteral("iAngebotNr")).setValue(AngebotNr);
        qry_AngebotPos_Auswahl->open();
        if (grdAngpos->Count() == 1)
            grdAngpos->SetSelectedByIndex(0, true);
    } catch (const std::exception& e) {
        qry_AngebotPos_Auswahl->close();
        transaktionZuruecknehmen(TA_Temp);
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(
                qry_AngebotPos_Auswahl, QStringLiteral("TFAngpos_Auswahl._Positionen_Ermitteln()"),
                QStringLiteral("Fehler beim Ermitteln der Angebotspositionen zur Übernahme in einen neuen Auftrag.\r\n")
                    + QString::fromUtf8(e.what()),
                &e);
    }
}

QList<int> TFAngpos_Auswahl::Angehakte_Nummern() const
{
    QList<int> nummern;
    for (int row : m_angehakt)
        nummern << grdAngpos->DataLink().GetAsStringByRecNo(row, QStringLiteral("NUMMER")).toInt();
    return nummern;
}

void TFAngpos_Auswahl::Uebernehmen()
{
    auto hinweis = [](const QString& t) { mv::vcl::messageDlg(t, mv::vcl::MsgType::Information, mv::vcl::mbOK); };
    if (!qry_AngebotPos_Auswahl->active() || grdAngpos->Count() == 0) {
        hinweis(QStringLiteral("Es stehen keine Daten zur Auswahl zur Verfügung."));
        return;
    }
    if (m_angehakt.isEmpty()) {
        hinweis(QStringLiteral("Bitte treffen Sie eine Auswahl."));
        return;
    }
    QSet<QString> schluessel;
    const mv::comp::TwowDBGridDataLink& link = grdAngpos->DataLink();
    for (int row : m_angehakt) {
        const QString s = link.GetAsStringByRecNo(row, QStringLiteral("POS")).trimmed() + QLatin1Char('\t')
                          + link.GetAsStringByRecNo(row, QStringLiteral("ARTIKELNR")).trimmed() + QLatin1Char('\t')
                          + link.GetAsStringByRecNo(row, QStringLiteral("PREISART")).trimmed();
        if (schluessel.contains(s)) {
            hinweis(QStringLiteral("Von jedem Artikel, der mit mehrfacher Positionsnummer\r\nvorhanden ist, darf je nur "
                                   "eine Angebotsposition in den\r\nAuftrag übernommen werden.\r\n\r\nBitte passen Sie "
                                   "Ihre Auswahl entsprechend an."));
            return;
        }
        schluessel.insert(s);
    }
    Auswahl_Nummer = QStringLiteral("J");
    if (isModal())
        setModalResult(mv::vcl::mrOk);
    else
        close();
}

void TFAngpos_Auswahl::Abbrechen()
{
    Auswahl_Nummer = QStringLiteral("N");
    if (isModal())
        setModalResult(mv::vcl::mrCancel);
    else
        close();
}

void TFAngpos_Auswahl::doClose(mv::vcl::CloseAction& action)
{
    // the caller reads the ticked rows, then closes the query and frees the picker
    TFQuorForm_MV::doClose(action);
}
