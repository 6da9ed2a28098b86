#include "quotations/angebotauswahl/fangebotliste.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {
const QString kTitelListe = QStringLiteral("Angebotsliste");
}

TFAngebotListe::TFAngebotListe(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAngebotListe"));
    setClassName(QStringLiteral("TFAngebotListe"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(900, 520);
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    ibAngebot = benannt(new mv::db::Query(this), "ibAngebot");
    ibAngebot->setTransaction(ta_Lokal);
    fensterbau::anbinden({ta_Lokal}, {ibAngebot});
    dsAngebot = benannt(new mv::db::DataSource(this), "dsAngebot");
    dsAngebot->setDataSet(ibAngebot);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, kTitelListe, QStringLiteral("Wählen Sie hier ein Angebot aus."), 40);
    v->addWidget(ip_Kopf);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Kundennummer"), this));
    tKundenNr = benannt(new QLineEdit(this), "tKundenNr");
    tKundenNr->setMaxLength(5);
    filter->addWidget(tKundenNr);
    filter->addWidget(new QLabel(QStringLiteral("Projektnummer%"), this));
    tProjektNr = benannt(new QLineEdit(this), "tProjektNr");
    filter->addWidget(tProjektNr);
    auto* feld = new QButtonGroup(this);
    rbn_AngebotNr = benannt(new QRadioButton(QStringLiteral("Angebotsnummer"), this), "rbn_AngebotNr");
    rbn_Datum = benannt(new QRadioButton(QStringLiteral("Datum"), this), "rbn_Datum");
    feld->addButton(rbn_AngebotNr);
    feld->addButton(rbn_Datum);
    auto* richtung = new QButtonGroup(this);
    rbn_SortAsc = benannt(new QRadioButton(QStringLiteral("Aufsteigend"), this), "rbn_SortAsc");
    rbn_SortDesc = benannt(new QRadioButton(QStringLiteral("Absteigend"), this), "rbn_SortDesc");
    richtung->addButton(rbn_SortAsc);
    richtung->addButton(rbn_SortDesc);
    for (QRadioButton* r : {rbn_AngebotNr, rbn_Datum, rbn_SortAsc, rbn_SortDesc})
        filter->addWidget(r);
    BtStarten = mv::vcl::button(this, QStringLiteral("BtStarten"), QStringLiteral("Aktualisieren"),
                                QStringLiteral("Ansicht / Auswahl aktualisieren"));
    AdvGlowFilterDelete = mv::vcl::button(this, QStringLiteral("AdvGlowFilterDelete"), QStringLiteral("X"),
                                          QStringLiteral("Filter löschen"));
    filter->addWidget(BtStarten);
    filter->addWidget(AdvGlowFilterDelete);
    filter->addStretch(1);
    v->addLayout(filter);
    grdAngebote = fensterbau::gitter(this, "grdAngebote", dsAngebot,
                                     {{"ANGEBOTNR", QStringLiteral("Angebots-~nummer")},
                                      {"NAME", QStringLiteral("Kunde")},
                                      {"ERSTELLUNGSDATUM", QStringLiteral("Datum")},
                                      {"PROJEKTNR", QStringLiteral("Projektnummer")},
                                      {"ANFRAGENR", QStringLiteral("Kundenanfrage-~nummer")},
                                      {"USERNAME", QStringLiteral("Anwender")},
                                      {"BEMERKUNG", QStringLiteral("Bemerkung")}});
    grdAngebote->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { Uebernehmen(); };
    v->addWidget(grdAngebote, 1);
    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    BtOK = mv::vcl::button(this, QStringLiteral("BtOK"), QStringLiteral("Übernehmen"));
    BtAbbruch = mv::vcl::button(this, QStringLiteral("BtAbbruch"), QStringLiteral("Schließen"));
    fuss->addWidget(BtOK);
    fuss->addWidget(BtAbbruch);
    v->addLayout(fuss);
    setDefaultButton(BtOK);
    setCancelButton(BtAbbruch);
    rbn_AngebotNr->setChecked(true);
    rbn_SortDesc->setChecked(true);
    connect(BtStarten, &QPushButton::clicked, this, [this] { _Bereich_Einstellen(); });
    connect(AdvGlowFilterDelete, &QPushButton::clicked, this, [this] { Filter_Loeschen(); });
    connect(BtOK, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(BtAbbruch, &QPushButton::clicked, this, [this] { Schliessen(); });
    // a quotation saved or deleted elsewhere shows at once in a list already read
    aenderung::abonnieren<aenderung::Angebot>(this, [this](const aenderung::Angebot&, const TAenderung&) {
        if (ibAngebot->active())
            mv::vcl::guarded([this] { _Bereich_Einstellen(); });
    });
}

TFAngebotListe::~TFAngebotListe() = default;

void TFAngebotListe::FormCreate()
{
    setCaption(kTitelListe);
    Gewaehlt = -1;
}

void TFAngebotListe::doShow()
{
    TFQuorForm_MV::doShow();
    _Bereich_Einstellen();
}

void TFAngebotListe::_Bereich_Einstellen()
{
    QStringList z{QStringLiteral("select\r\n  ags.ANGEBOTNR,\r\n  ags.NAME,\r\n  ags.BEMERKUNG,\r\n  ags.ERSTELLUNGSDATUM,\r\n"
                                 "  ags.PROJEKTNR,\r\n  ags.ANFRAGENR,\r\n  ags.USERNAME\r\nfrom ANGEBOTSTAMM ags\r\nwhere\r\n"
                                 "  (ags.ANGEBOTNR > 0) ")};
    QVariantMap werte;
    if (!tKundenNr->text().trimmed().isEmpty()) {
        z << QStringLiteral("and (ags.KUNDENNR = :KUNDENNR) ");
        werte.insert(QStringLiteral("KUNDENNR"), tKundenNr->text().trimmed());
    }
    const QString projekt = tProjektNr->text().trimmed().toUpper();
    if (!projekt.isEmpty()) {
        const bool like = projekt.contains(QLatin1Char('%')) || !_dataGlobal
                          || _dataGlobal->Filter_Automatisch_mit_Joker != QLatin1String("N");
        z << (like ? QStringLiteral("and (upper(ags.PROJEKTNR) like :PROJEKTNR) ")
                   : QStringLiteral("and (upper(ags.PROJEKTNR) = :PROJEKTNR) "));
        werte.insert(QStringLiteral("PROJEKTNR"), like ? projekt + QLatin1Char('%') : projekt);
    }
    z << (rbn_Datum->isChecked() ? QStringLiteral("order by ags.ERSTELLUNGSDATUM ") : QStringLiteral("order by ags.ANGEBOTNR "))
             + (rbn_SortAsc->isChecked() ? QStringLiteral("asc") : QStringLiteral("desc"));
    const QString sql = z.join(QStringLiteral("\r\n"));
    mv::vcl::WaitCursor warten;
    try {
        ibAngebot->close();
        grdAngebote->Clear();
        transaktionErneuern(ta_Lokal);
        ibAngebot->setSql(sql);
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            ibAngebot->paramByName(it.key()).setValue(it.value());
        _SQL_Anzeigen(zQuorSQLAnzeige(), sql);
        ibAngebot->open();
    } catch (const std::exception& e) {
        ibAngebot->close();
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung_Query(ibAngebot, QStringLiteral("TFAngebotListe._Bereich_Einstellen()"),
                                              QStringLiteral("Fehler beim Ausführen der Abfrage.\r\n")
                                                  + QString::fromUtf8(e.what()),
                                              &e);
    }
    BtOK->setEnabled(grdAngebote->Count() > 0);
}

void TFAngebotListe::Uebernehmen()
{
    if (grdAngebote->Count() == 0)
        return;
    Gewaehlt = grdAngebote->GetAsInteger(QStringLiteral("ANGEBOTNR"));
    Auswahl_Nummer = QString::number(Gewaehlt);
    if (isModal())
        setModalResult(mv::vcl::mrOk);
    else
        close();
}

void TFAngebotListe::Schliessen()
{
    if (isModal())
        setModalResult(mv::vcl::mrCancel);
    else
        close();
}

void TFAngebotListe::Filter_Loeschen()
{
    tKundenNr->clear();
    tProjektNr->clear();
    rbn_AngebotNr->setChecked(true);
    rbn_SortDesc->setChecked(true);
}

void TFAngebotListe::doClose(mv::vcl::CloseAction& action)
{
    ibAngebot->close();
    fensterbau::abschliessen(ta_Lokal);
    TFQuorForm_MV::doClose(action);
}

bool _AngebotListe_Auswahl(int& Nummer)
{
    Nummer = -1;
    auto* f = mv::vcl::createForm<TFAngebotListe>(nullptr);
    const bool ok = f->showModal() == mv::vcl::mrOk;
    if (ok)
        Nummer = f->Gewaehlt;
    if (!f->isReleased())
        f->free();
    return ok;
}
