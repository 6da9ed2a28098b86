#include "partners/lieferanten/flieflst.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "partners/lieferanten/datalieferst.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

TFLiefLst::TFLiefLst(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFLiefLst"), QStringLiteral("Übersicht Lieferanten"),
                     QStringLiteral("Wählen Sie hier einen Lieferanten aus."));
    resize(720, 560);
    Abfrage_Setzen(QStringLiteral("select l.LIEFNR, l.SUCHNAME, l.PLZ, l.ORT, l.ABC, l.GESPERRT from LIEFERST l"));
    Schluessel_Setzen(QStringLiteral("LIEFERST"), QStringLiteral("LIEFNR"));
    Spalte(QStringLiteral("LIEFNR"), QStringLiteral("Lieferanten-~nummer"));
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Name des Lieferanten"));
    Spalte(QStringLiteral("PLZ"), QStringLiteral("PLZ"));
    Spalte(QStringLiteral("ORT"), QStringLiteral("Ort"));
    Spalte(QStringLiteral("ABC"), QStringLiteral("ABC"));
    Spalte(QStringLiteral("GESPERRT"), QStringLiteral("Gesperrt"))->SetVisible(false);

    auto* filter = benannt(new QWidget(pnl_Filter), "pnl_LiefFilter");
    auto* f = new QHBoxLayout(filter);
    f->setContentsMargins(0, 0, 0, 0);
    edSuchname = benannt(new QLineEdit(filter), "edSuchname");
    edSuchkriterium = benannt(new QLineEdit(filter), "edSuchkriterium");
    btnFilterZuruecksetzen = mv::vcl::button(filter, QStringLiteral("btnFilterZuruecksetzen"),
                                             QStringLiteral("Filtereinstellungen zurücksetzen"));
    f->addWidget(new QLabel(QStringLiteral("Suchname%"), filter));
    f->addWidget(edSuchname);
    f->addWidget(new QLabel(QStringLiteral("Suchkriterien"), filter));
    f->addWidget(edSuchkriterium);
    f->addWidget(btnFilterZuruecksetzen);
    Filterleiste()->insertWidget(0, filter, 1);
    btnUebernehmen = mv::vcl::button(this, QStringLiteral("btnUebernehmen"), QStringLiteral("Übernehmen"));
    Knopfleiste()->insertWidget(0, btnUebernehmen);
    Aktion_Anbieten(Action_Loeschen, false);
    Aktion_Anbieten(Action_Neu, false);

    connect(edSuchname, &QLineEdit::textEdited, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    connect(edSuchkriterium, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    connect(btnFilterZuruecksetzen, &QPushButton::clicked, this, [this] { Filter_Zuruecksetzen(); });
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Uebernehmen(); }); });
    // blocked suppliers on red with white text
    grd_Liste->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush& pinsel,
                                     QPen& stift, QFont&, bool&) {
        if (g.GetAsStringByIndex(g.DataLink().DisplayIndex, QStringLiteral("GESPERRT")) == QLatin1String("J")) {
            pinsel.setColor(QColor(0xFF, 0x4A, 0x4A));
            stift.setColor(Qt::white);
        }
    };
}

TFLiefLst::~TFLiefLst() = default;

void TFLiefLst::FormCreate()
{
    Auswahl_Nummer.clear();
    const QString vorgabe = Formular_Schluessel.trimmed();
    Formular_Schluessel.clear();
    TFListenfenster::FormCreate();
    if (!vorgabe.isEmpty())
        grd_Liste->Locate(QStringLiteral("LIEFNR"), vorgabe);
}

void TFLiefLst::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // the text and the source-of-supply name exclude each other: the text wins
    T_dataLieferst::_LiefLst_Bedingungen(edSuchname->text(), QString(), edSuchkriterium->text(), Sql, Werte);
}

void TFLiefLst::Filter_Zuruecksetzen()
{
    edSuchname->clear();
    edSuchkriterium->clear();
}

void TFLiefLst::Satz_Aendern(const QString&)
{
    Uebernehmen();
}

void TFLiefLst::Uebernehmen()
{
    if (!qry_Liste->active() || qry_Liste->isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Sie haben keinen Lieferanten ausgewählt."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    // without a highlighted row the first one is taken
    if (Aktueller_Schluessel().isEmpty())
        grd_Liste->Locate(QStringLiteral("LIEFNR"), grd_Liste->GetAsStringByIndex(0, QStringLiteral("LIEFNR")));
    Auswahl_Nummer = Aktueller_Schluessel();
    Auswahl_Name = grd_Liste->GetAsString(QStringLiteral("SUCHNAME"));
    setModalResult(mv::vcl::mrOk);
    close();
}
