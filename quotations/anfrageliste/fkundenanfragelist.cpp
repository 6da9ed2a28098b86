#include "quotations/anfrageliste/fkundenanfragelist.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/waitcursor.h"
#include "quotations/anfrage/anfrageabfragen.h"

using fensterbau::benannt;

namespace {
const QString kTitel = QStringLiteral("Liste der Kundenanfragen");
}

TFKundenAnfrageList::TFKundenAnfrageList(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKundenAnfrageList"));
    setClassName(QStringLiteral("TFKundenAnfrageList"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(980, 540);
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    qryKundAnfragen = benannt(new mv::db::Query(this), "qryKundAnfragen");
    qryKundAnfragen->setTransaction(ta_Lokal);
    fensterbau::anbinden({ta_Lokal}, {qryKundAnfragen});
    dsKundAnfragen = benannt(new mv::db::DataSource(this), "dsKundAnfragen");
    dsKundAnfragen->setDataSet(qryKundAnfragen);

    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, kTitel,
                               QStringLiteral("Wählen Sie hier eine Kundenanfrage aus. Beachten Sie beim Filtern von "
                                              "Projektnummer oder Anfragenummer die Groß- und Kleinschreibung."),
                               40);
    v->addWidget(ip_Kopf);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Kundennummer"), this));
    tKundenNr = benannt(new QLineEdit(this), "tKundenNr");
    tKundenNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), tKundenNr));
    tKundenNr->setMaxLength(5);
    filter->addWidget(tKundenNr);
    btn_KundenListe = mv::vcl::button(this, QStringLiteral("btn_KundenListe"), QStringLiteral("..."),
                                      QStringLiteral("Kunden-Liste"));
    filter->addWidget(btn_KundenListe);
    filter->addWidget(new QLabel(QStringLiteral("Projektnummer%"), this));
    tProjektNr = benannt(new QLineEdit(this), "tProjektNr");
    filter->addWidget(tProjektNr);
    filter->addWidget(new QLabel(QStringLiteral("Kundenanfrage-\r\nnummer%"), this));
    tKundeAnfrageNr = benannt(new QLineEdit(this), "tKundeAnfrageNr");
    filter->addWidget(tKundeAnfrageNr);
    filter->addWidget(new QLabel(QStringLiteral("Zuständig"), this));
    cbZustaendig = benannt(new QComboBox(this), "cbZustaendig");
    filter->addWidget(cbZustaendig);
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"),
                                        QStringLiteral("Ansicht / Auswahl aktualisieren"));
    filter->addWidget(btn_Aktualisieren);
    btn_FilterLoeschen = mv::vcl::button(this, QStringLiteral("btn_FilterLoeschen"), QStringLiteral("X"),
                                         QStringLiteral("Filter löschen"));
    filter->addWidget(btn_FilterLoeschen);
    filter->addStretch(1);
    v->addLayout(filter);
    dbGridKundAfragen = fensterbau::gitter(this, "dbGridKundAfragen", dsKundAnfragen,
                                           {{"NUMMER", QStringLiteral("Anfrage-Nr.")},
                                            {"ANFRAGEDATUM", QStringLiteral("Datum")},
                                            {"KUNDENNR", QStringLiteral("Kd-Nr.")},
                                            {"NAME", QStringLiteral("Kunde/Interessent")},
                                            {"KUNDANFRAGENR", QStringLiteral("Kd-Anfrage-Nr.")},
                                            {"PROJEKTNR", QStringLiteral("Proj.-Nr.")},
                                            {"ANSPRECHPARTNER", QStringLiteral("Ansprech.")},
                                            {"ANFRAGEBESTAETIGUNG", QStringLiteral("bestätigt")},
                                            {"ZUSTAENDIG", QStringLiteral("zuständig")}});
    dbGridKundAfragen->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) {
        if (btn_Uebernehmen->isEnabled())
            Uebernehmen();
    };
    v->addWidget(dbGridKundAfragen, 1);
    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btn_Uebernehmen);
    fuss->addWidget(btn_Schliessen);
    v->addLayout(fuss);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Schliessen);
    btn_Uebernehmen->setEnabled(false);
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _Einstellen(); });
    connect(btn_FilterLoeschen, &QPushButton::clicked, this, [this] { Filter_Loeschen(); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { Schliessen(); });
    for (QLineEdit* e : {tKundenNr, tProjektNr, tKundeAnfrageNr})
        connect(e, &QLineEdit::returnPressed, this, [this] { _Einstellen(); });
    connect(btn_KundenListe, &QPushButton::clicked, this, [this] {
        int nr = 0;
        if (_Kundenliste_Auswahl(nr))
            tKundenNr->setText(QString::number(nr));
    });
}

TFKundenAnfrageList::~TFKundenAnfrageList() = default;

void TFKundenAnfrageList::FormCreate()
{
    setCaption(kTitel);
    cbZustaendig->clear();
    cbZustaendig->addItem(QString());
    try {
        mv::db::Query q;
        q.setTransaction(ta_Lokal);
        fensterbau::anbinden({ta_Lokal}, {&q});
        if (!ta_Lokal->active())
            ta_Lokal->start();
        q.setSql(QStringLiteral("select u.USERNAME from USERDATEN u where coalesce(u.USERNAME, '') <> '' order by "
                                "u.USERNAME"));
        q.open();
        for (; !q.eof(); q.next())
            cbZustaendig->addItem(q.fieldByName(QStringLiteral("USERNAME")).asString().trimmed());
        q.close();
    } catch (const std::exception&) {
        // without the user list the filter stays empty
    }
}

void TFKundenAnfrageList::doShow()
{
    TFQuorForm_MV::doShow();
    _Einstellen();
}

void TFKundenAnfrageList::_Einstellen()
{
    TAnfragelistenFilter f;
    f.KundenNr = tKundenNr->text();
    f.ProjektNr = tProjektNr->text();
    f.KundAnfrageNr = tKundeAnfrageNr->text();
    f.Zustaendig = cbZustaendig->currentText().trimmed();
    const bool joker = !_dataGlobal || _dataGlobal->Filter_Automatisch_mit_Joker != QLatin1String("N");
    const TAnfrageAbfrage a = _Anfrageliste_Abfrage(f, joker);
    mv::vcl::WaitCursor warten;
    try {
        qryKundAnfragen->close();
        dbGridKundAfragen->Clear();
        if (!ta_Lokal->active())
            ta_Lokal->start();
        qryKundAnfragen->setSql(a.Sql);
        for (auto it = a.Werte.cbegin(); it != a.Werte.cend(); ++it)
            qryKundAnfragen->paramByName(it.key()).setValue(it.value());
        if (_SQL_Anzeigen(zQuorSQLAnzeige(), a.Sql))
            qryKundAnfragen->open();
    } catch (const std::exception& e) {
        qryKundAnfragen->close();
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(qryKundAnfragen, QStringLiteral("_Einstellen"),
                                              QStringLiteral("Fehler beim Ermitteln der Anfragen."), &e);
    }
    knoepfeSetzen();
}

void TFKundenAnfrageList::knoepfeSetzen()
{
    btn_Uebernehmen->setEnabled(qryKundAnfragen->active() && dbGridKundAfragen->Count() > 0);
}

void TFKundenAnfrageList::Uebernehmen()
{
    Auswahl_Nummer = dbGridKundAfragen->Count() > 0 ? dbGridKundAfragen->GetAsString(QStringLiteral("NUMMER")).trimmed()
                                                     : QString();
    if (isModal())
        setModalResult(mv::vcl::mrOk);
    else
        close();
}

void TFKundenAnfrageList::Schliessen()
{
    Auswahl_Nummer.clear();
    if (isModal())
        setModalResult(mv::vcl::mrCancel);
    else
        close();
}

void TFKundenAnfrageList::Filter_Loeschen()
{
    tKundenNr->clear();
    tProjektNr->clear();
    tKundeAnfrageNr->clear();
    cbZustaendig->setCurrentIndex(0);
}

void TFKundenAnfrageList::doClose(mv::vcl::CloseAction& action)
{
    qryKundAnfragen->close();
    fensterbau::abschliessen(ta_Lokal);
    TFQuorForm_MV::doClose(action);
}
