/*
 * Lists the events of one customer or supplier by copying them from the contacts interface into a
 * data set in memory, which a grid shows. Laden() keeps the number and neuLaden() does the
 * reading; the filter buttons call neuLaden() again, so a changed filter is a fresh read for the
 * same number and not a filter on rows already held. The table kSpalten drives the field
 * definitions, the grid columns and the copying of values, which keeps the three in step.
 * Switching the row height touches the grid and its button, not the data.
 */
#include "partners/kontaktevorgaenge/kontaktevorgaenge.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/util/imagelist.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/schnittstellen/kontakte.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

namespace {

// the columns of the list: field of the contacts procedure, title
const struct {
    // Names the field in mdVorgaenge and in general also the key in the rows of the interface. The
    // two BILD_ fields have no such key and are worked out in neuLaden().
    const char* feld;
    const char* titel;
} kSpalten[] = {
    {"BILD_AKTREA", ""},        {"DDATUM", "Datum"},          {"BILD_GEMERKT", ""},
    {"CADRESSASPNAME", "Asp."}, {"CVORGANG", "Vorgang *"},    {"CINHALT", "Vorgangs-Inhalt *"},
    {"CBENUTZER", "Benutzer"},  {"CPROJEKT", "Projekt"},      {"CWERTUNG", "Wertung"},
};

} // namespace

TKontakteVorgaenge::TKontakteVorgaenge(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KontakteVorgaenge"));
    auto* v = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    rbAlle = benannt(new QRadioButton(QStringLiteral("Alle"), this), "rbAlle");
    rbAktionen = benannt(new QRadioButton(QStringLiteral("Nur Aktionen"), this), "rbAktionen");
    rbReaktionen = benannt(new QRadioButton(QStringLiteral("Nur Reaktionen"), this), "rbReaktionen");
    auto* art = new QButtonGroup(this);
    for (QRadioButton* r : {rbAlle, rbAktionen, rbReaktionen}) {
        art->addButton(r);
        leiste->addWidget(r);
    }
    // Set before the signals are connected further down. Otherwise this would already run
    // neuLaden(), which uses mdVorgaenge before it is created.
    rbAlle->setChecked(true);
    cbGemerkt = benannt(new QCheckBox(QStringLiteral("Nur gemerkte Vorgänge"), this), "cbGemerkt");
    leiste->addWidget(cbGemerkt);
    leiste->addStretch(1);
    btnZeilenhoehe = mv::vcl::button(this, QStringLiteral("btnZeilenhoehe"), QStringLiteral("><"));
    leiste->addWidget(btnZeilenhoehe);
    v->addLayout(leiste);

    mdVorgaenge = benannt(new mv::db::MemoryDataSet(this), "mdVorgaenge");
    // The prefix BILD_ makes a field an integer that holds a picture index. The others, the date
    // included, are texts of up to 2000 characters.
    for (const auto& s : kSpalten)
        mdVorgaenge->addFieldDef(QLatin1String(s.feld),
                                 QByteArray(s.feld).startsWith("BILD_") ? mv::db::FieldType::Integer
                                                                        : mv::db::FieldType::String,
                                 QByteArray(s.feld).startsWith("BILD_") ? 0 : 2000);
    m_quelle = new mv::db::DataSource(this);
    m_quelle->setDataSet(mdVorgaenge);
    QList<QPair<const char*, QString>> spalten;
    for (const auto& s : kSpalten)
        spalten.append({s.feld, QString::fromUtf8(s.titel)});
    grdVorgaenge = fensterbau::gitter(this, "grdVorgaenge", m_quelle, spalten);
    // pictures: 0 action, 1 reaction, 2 remembered
    m_bilder = new mv::comp::TImageList(this);
    QStyle* stil = QApplication::style();
    // The order of adding gives the index that neuLaden() writes into the picture fields, so a
    // further picture belongs at the end.
    for (QStyle::StandardPixmap p : {QStyle::SP_ArrowRight, QStyle::SP_ArrowLeft, QStyle::SP_DialogApplyButton})
        m_bilder->Add(stil->standardIcon(p).pixmap(16, 16));
    for (const char* feld : {"BILD_AKTREA", "BILD_GEMERKT"})
        if (mv::comp::TwowDBGridColumn* c = grdVorgaenge->Columns().ColumnByName(QLatin1String(feld))) {
            c->ImageList = m_bilder;
            c->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnImage);
        }
    v->addWidget(grdVorgaenge, 1);
    // The untouched height is the base for both states, so repeated switching does not add up.
    m_grundhoehe = grdVorgaenge->RowHeight();

    // Choosing another radio button toggles two of them, one off and one on. Reacting to "on"
    // alone gives one reload for each choice.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{rbAlle, rbAktionen, rbReaktionen})
        connect(b, &QAbstractButton::toggled, this, [this](bool an) {
            if (an)
                mv::vcl::guarded([this] { neuLaden(); });
        });
    connect(cbGemerkt, &QCheckBox::toggled, this, [this] { mv::vcl::guarded([this] { neuLaden(); }); });
    connect(btnZeilenhoehe, &QPushButton::clicked, this, [this] { zeilenhoeheUmschalten(); });
}

bool TKontakteVorgaenge::Kontakte_Aktiv()
{
    return Schnittstelle<IKontakte>().Aktiv();
}

void TKontakteVorgaenge::Laden(int Nummer)
{
    m_nummer = Nummer;
    neuLaden();
}

// Closes the list and forgets the address before anything else, so an early return or a failed
// read never leaves the events of the previous partner on show. After a read error m_adresse still
// holds the address that was found.
void TKontakteVorgaenge::neuLaden()
{
    mdVorgaenge->close();
    m_adresse = 0;
    if (m_nummer <= 0)
        return;
    IKontakte& kontakte = Schnittstelle<IKontakte>();
    m_adresse = kontakte.AdressNummer(m_nummer);
    // a partner without an address in the contacts program: no list
    if (m_adresse <= 0)
        return;
    // The code for the interface: 0 all events, 1 actions, 2 reactions.
    const int art = rbAktionen->isChecked() ? 1 : rbReaktionen->isChecked() ? 2 : 0;
    const QVariantMap ergebnis = kontakte.Vorgaenge_Lesen(m_adresse, art, cbGemerkt->isChecked());
    // The interface reports a failure inside the result map: a text under "Fehler" means failure,
    // an empty or missing one success, with the rows under "Zeilen".
    const QString fehler = ergebnis.value(QStringLiteral("Fehler")).toString();
    if (!fehler.isEmpty()) {
        _Ergebnis_Zeigen(TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Vorgänge aus Kontakte"), fehler),
                         QStringLiteral("_Kontakte_Holen"));
        return;
    }
    mdVorgaenge->createDataSet();
    for (const QVariant& z : ergebnis.value(QStringLiteral("Zeilen")).toList()) {
        const QVariantMap zeile = z.toMap();
        mdVorgaenge->append();
        for (const auto& s : kSpalten) {
            const QString feld = QLatin1String(s.feld);
            mv::db::Field& f = mdVorgaenge->fieldByName(feld);
            // Everything except "Reaktion", an empty value included, counts as an action and gets
            // picture 0.
            if (feld == QLatin1String("BILD_AKTREA"))
                f.setAsInteger(zeile.value(QStringLiteral("CAKTREA")).toString().trimmed() == QLatin1String("Reaktion") ? 1 : 0);
            else if (feld == QLatin1String("BILD_GEMERKT")) {
                // Without "J" the field stays unset. A 0 would be wrong here, because it is the
                // index of the action arrow.
                if (zeile.value(QStringLiteral("CANTWORT")).toString().trimmed() == QLatin1String("J"))
                    f.setAsInteger(2);
            } else if (feld == QLatin1String("DDATUM")) {
                // The date is stored as text without its time, such as "17.03.24"; a missing date
                // leaves the cell empty.
                const QVariant d = zeile.value(feld);
                if (d.isValid() && !d.isNull())
                    f.setAsString(d.toDate().toString(QStringLiteral("dd.MM.yy")));
            } else {
                f.setAsString(zeile.value(feld).toString());
            }
        }
        mdVorgaenge->post();
    }
    // Appending leaves the cursor on the last row, so it is moved back to the top of the list.
    mdVorgaenge->first();
}

void TKontakteVorgaenge::zeilenhoeheUmschalten()
{
    m_hoch = !m_hoch;
    // Multiplying before dividing keeps the integer result exact enough: a base height of 20 gives
    // 20 * 380 / 100 = 76, while 380 / 100 first would give 3 and so 60.
    grdVorgaenge->SetRowHeight(m_hoch ? m_grundhoehe * 380 / 100 : m_grundhoehe);
    btnZeilenhoehe->setText(m_hoch ? QStringLiteral("><") : QStringLiteral("<>"));
}
