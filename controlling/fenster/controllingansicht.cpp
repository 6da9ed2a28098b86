/*
 * Builds and runs the common part of a controlling view: the inspector with its filter elements,
 * two date fields, the saved filters, the headings, the result grid and the chart output.
 * Linke_Seite_Bauen must come first, since Neu and Periodenelemente_Bauen add to its inspector,
 * and _Filter_Initialisieren then fills the finished elements. A change by the user goes to
 * elementGeaendert or datumGetippt, which keep date, month or year, and automatic period from
 * being set together. While the code itself changes elements, m_intern is true and those handlers
 * return at once. m_stempel holds the key of the filter last applied, or a time once something was
 * changed, and so decides whether a chosen filter is applied again.
 */
#include "controlling/fenster/controllingansicht.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "components/diagramme/diagrammdruck.h"
#include "components/infopanel/infopanel.h"
#include "controlling/daten/datacontrolling.h"
#include "core/diagnostics/auswertung.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/services/steuerelemente.h"
#include "output/lists/filtereigenschaften.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

namespace {

// The year and month elements, cleared together when a date or an automatic period takes over.
const QStringList kCaJahrMonat = {QStringLiteral("ZR_JAHR"),    QStringLiteral("ZR_JAHR_VON"),
                                  QStringLiteral("ZR_JAHR_BIS"), QStringLiteral("ZR_MONAT"),
                                  QStringLiteral("ZR_MON_VON"),  QStringLiteral("ZR_MON_BIS")};

// The time of day as text, which replaces a filter's key in m_stempel once the elements no longer
// stand as that filter set them.
QString caJetzt()
{
    return QTime::currentTime().toString(QStringLiteral("hhmmss"));
}

bool caGewaehlt(const QString& c)
{
    return !c.trimmed().isEmpty() && c.trimmed() != QLatin1String("-") && c.trimmed() != QLatin1String("-1");
}

// Splitting an empty text would give one empty line, and with it a pick list of one blank entry
// that Neu would treat as mapped.
QStringList caZeilen(const QString& text)
{
    return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}

} // namespace

// Only keeps the settings; the widgets don't exist until Linke_Seite_Bauen has run, so no element
// can be set or read before that.
TControllingAnsicht::TControllingAnsicht(QWidget* Eltern, const QString& Praefix, const QString& Filterbox,
                                         const QList<TControllingFilterElement>& Gespeichert)
    : QWidget(Eltern), m_praefix(Praefix), m_filterbox(Filterbox), m_gespeichert(Gespeichert)
{
}

TControllingAnsicht::~TControllingAnsicht() = default;

void TControllingAnsicht::Linke_Seite_Bauen(QVBoxLayout* Ziel, const QString& Auswertung, const char* InspektorName,
                                            const char* FilterName, const char* VonName, const char* BisName)
{
    Ziel->addWidget(new QLabel(QStringLiteral("Auswertungen"), this));
    m_auswertungen = benannt(new QTableWidget(1, 1, this), "grd_Auswertungen");
    m_auswertungen->setHorizontalHeaderLabels({QStringLiteral("Auswertung")});
    m_auswertungen->setItem(0, 0, new QTableWidgetItem(Auswertung));
    m_auswertungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_auswertungen->verticalHeader()->hide();
    m_auswertungen->horizontalHeader()->setStretchLastSection(true);
    m_auswertungen->setMaximumHeight(60);
    m_auswertungen->setCurrentCell(0, 0);
    Ziel->addWidget(m_auswertungen);
    m_aktivieren = fensterbau::knopf(this, QStringLiteral("btn_Auswertung_Aktivieren"),
                                     QStringLiteral("Auswertung aktivieren"));
    connect(m_aktivieren, &QPushButton::clicked, this, [this] { Auswerten(); });
    Ziel->addWidget(m_aktivieren);

    auto* zeile = new QHBoxLayout;
    m_filterAuswahl = benannt(new QComboBox(this), FilterName);
    // The box is editable so that it can show an empty text while no filter is chosen. NoInsert
    // keeps typed text from becoming an entry, which would break the match between box index and
    // m_filter.
    m_filterAuswahl->setEditable(true);
    m_filterAuswahl->setInsertPolicy(QComboBox::NoInsert);
    // activated comes only from a choice by the user, not from setCurrentIndex, so filling the box
    // applies no filter. It also comes when the same entry is chosen again, which _Filter_Auswahl
    // deals with.
    connect(m_filterAuswahl, &QComboBox::activated, this, [this](int i) { _Filter_Auswahl(i); });
    zeile->addWidget(m_filterAuswahl, 1);
    m_filterKnopf = benannt(new QToolButton(this), "btn_Filter");
    m_filterKnopf->setText(QStringLiteral("Filter"));
    m_filterKnopf->setToolTip(QStringLiteral("Weitere Optionen zu Filtereinstellungen"));
    m_filterKnopf->setPopupMode(QToolButton::InstantPopup);
    auto* menue = benannt(new QMenu(m_filterKnopf), "pm_Filter");
    menue->addAction(QStringLiteral("Speichern"), this, [this] { _Filter_Speichern(false); })
        ->setObjectName(QStringLiteral("pmi_Filter_Speichern"));
    menue->addAction(QStringLiteral("Kopie speichern unter ..."), this, [this] { _Filter_Speichern(true); })
        ->setObjectName(QStringLiteral("pmi_Filter_Kopie"));
    menue->addAction(QStringLiteral("Filter löschen"), this, [this] { _Filter_Loeschen(); })
        ->setObjectName(QStringLiteral("pmi_Filter_Loeschen"));
    menue->addAction(QStringLiteral("Eigenschaften ..."), this, [this] { _Filter_Eigenschaften(); })
        ->setObjectName(QStringLiteral("pmi_Filter_Eigenschaften"));
    menue->addSeparator();
    menue->addAction(QStringLiteral("Filter aufheben"), this, [this] { _Filter_Zuruecksetzen(); })
        ->setObjectName(QStringLiteral("pmi_Filter_Aufheben"));
    m_filterKnopf->setMenu(menue);
    zeile->addWidget(m_filterKnopf);
    Ziel->addLayout(zeile);

    m_inspektor = benannt(new TwwDataInspector(this), InspektorName);
    m_inspektor->DefaultRowHeight = 17;
    // Connects the inspector with the period rules in elementGeaendert.
    m_inspektor->OnItemChanged = [this](TwwDataInspector&, TwwInspectorItem& i) { elementGeaendert(i); };
    Ziel->addWidget(m_inspektor, 1);
    auto* daten = new QHBoxLayout;
    m_datumVon = fensterbau::datumsfeld(this, VonName);
    m_datumBis = fensterbau::datumsfeld(this, BisName);
    daten->addWidget(new QLabel(QStringLiteral("von"), this));
    daten->addWidget(m_datumVon);
    daten->addWidget(new QLabel(QStringLiteral("bis"), this));
    daten->addWidget(m_datumBis);
    Ziel->addLayout(daten);
    // dateChanged is also sent when the code sets a date, so code that does so sets m_intern first
    // to keep datumGetippt from answering.
    connect(m_datumVon, &QDateEdit::dateChanged, this, [this] { datumGetippt(m_datumVon, "ZR_DAT_VON"); });
    connect(m_datumBis, &QDateEdit::dateChanged, this, [this] { datumGetippt(m_datumBis, "ZR_DAT_BIS"); });
}

// The element's name is the prefix plus the tag. The other methods take the bare tag and add the
// prefix themselves, so callers never pass it.
TwwInspectorItem* TControllingAnsicht::Neu(const QString& Tag, const QString& Caption, TwwInspectorItem* Eltern,
                                           const QStringList& Pickliste, bool Zuordnung)
{
    TwwInspectorItem* i = m_inspektor->AddItem(m_praefix + Tag, Caption, Eltern);
    i->PickList = Pickliste;
    // A mapped list has lines of shown text, a tab and a code. Without a list there is nothing to
    // map, and the text itself is the value.
    i->PickListMapped = Zuordnung && !Pickliste.isEmpty();
    return i;
}

// Adds the elements of the period under one parent. The tags are fixed, as elementGeaendert and
// zuruecksetzen compare with them.
void TControllingAnsicht::Periodenelemente_Bauen(TwwInspectorItem* Eltern, T_dataControlling& Daten, bool StrichTyp)
{
    QStringList jahre{QStringLiteral("-")};
    const int jahr = QDate::currentDate().year();
    // From next year back to fifteen years ago, newest first: in 2024 the list runs from 2025 to
    // 2009, after the "-" for no choice.
    for (int j = jahr + 1; j >= jahr - 15; --j)
        jahre << QString::number(j);
    Neu(QStringLiteral("ZR_TYPEN"), QStringLiteral("Zeitraum"), Eltern, caZeilen(Daten._ZeitraumTypen_Text(StrichTyp)));
    TwwInspectorItem* autoItem = Neu(QStringLiteral("ZR_AUTO"), QStringLiteral("Auto"), Eltern, Daten.ZeitraumListe);
    Neu(QStringLiteral("ZR_AUTO_ZS"), QStringLiteral("Zeitspanne"), autoItem);
    // Years are their own code, so these lists are not mapped.
    TwwInspectorItem* j = Neu(QStringLiteral("ZR_JAHR"), QStringLiteral("Jahr"), Eltern, jahre, false);
    Neu(QStringLiteral("ZR_JAHR_VON"), QStringLiteral("von"), j, jahre, false);
    Neu(QStringLiteral("ZR_JAHR_BIS"), QStringLiteral("bis"), j, jahre, false);
    TwwInspectorItem* m = Neu(QStringLiteral("ZR_MONAT"), QStringLiteral("Monat"), Eltern, Daten.MonatsListe);
    Neu(QStringLiteral("ZR_MON_VON"), QStringLiteral("von"), m, Daten.MonatsListe);
    Neu(QStringLiteral("ZR_MON_BIS"), QStringLiteral("bis"), m, Daten.MonatsListe);
    TwwInspectorItem* d = Neu(QStringLiteral("ZR_DATUM"), QStringLiteral("Datum"), Eltern);
    Neu(QStringLiteral("ZR_DAT_VON"), QStringLiteral("von"), d);
    Neu(QStringLiteral("ZR_DAT_BIS"), QStringLiteral("bis"), d);
    Neu(QStringLiteral("ZR_DATUM_AUTO"), QStringLiteral("Auto"), d, Daten.ZeitraumListe);
}

void TControllingAnsicht::_Filter_Initialisieren()
{
    // the window made the program-wide data when it was missing
    if (!_dataControlling)
        return;
    try {
        // The pick lists must be there before the start values are set, because Element_Setzen
        // finds the code of a text in them. If loading fails, the error is shown and the elements
        // still get their start values.
        Picklisten_Setzen(*_dataControlling);
    } catch (const std::exception& e) {
        _Ergebnis_Zeigen(TErgebnis<>::Fehler(QStringLiteral("Fehler beim Laden der Auswahllisten."), e),
                         metaObject()->className() + QStringLiteral("._Filter_Initialisieren"));
    }
    // Without the guard each start value would count as a change by the user and reset the other
    // period elements.
    m_intern = true;
    for (const Element& e : Elemente())
        Element_Setzen(e.Tag, e.Start);
    m_intern = false;
    // Number 0 loads the saved filters without choosing one, so the start values stay.
    filterListeLaden(0);
    _Inspector_Ebenen_Aufklappen(m_inspektor->Items(), 1);
    m_inspektor->Invalidate();
}

// Sets the shown text and the code that belongs to it. With an entry made of A, a tab and 7, the
// text A gives the value 7. A text not found in the list stays as the value, and so does "-" where
// the list doesn't map it. A tag without an element is passed over, so the period rules can name
// elements a view doesn't have.
void TControllingAnsicht::Element_Setzen(const QString& Tag, const QString& Text)
{
    TwwInspectorItem* i = m_inspektor->GetItemByName(m_praefix + Tag);
    if (!i)
        return;
    i->EditText = Text;
    i->Value = Text;
    if (!i->PickListMapped)
        return;
    for (const QString& z : std::as_const(i->PickList)) {
        const qsizetype tab = z.indexOf(QLatin1Char('\t'));
        // The whole part before the tab must match, so a text that only begins like an entry isn't
        // taken for it.
        if (tab >= 0 && z.left(tab) == Text) {
            i->Value = z.mid(tab + 1);
            return;
        }
    }
}

QString TControllingAnsicht::Element_Text(const QString& Tag) const
{
    const TwwInspectorItem* i = m_inspektor->GetItemByName(m_praefix + Tag);
    return i ? i->EditText : QString();
}

QString TControllingAnsicht::Element_Code(const QString& Tag) const
{
    const TwwInspectorItem* i = m_inspektor->GetItemByName(m_praefix + Tag);
    return i ? i->Value : QString();
}

// Collects code and text of the elements under their bare tags. The codes are meant for the
// conditions of the statement, the texts for its heading.
TPeriodenItems TControllingAnsicht::Items() const
{
    TPeriodenItems items;
    for (const Element& e : Elemente())
        items.insert(e.Tag, TPeriodenItem{Element_Code(e.Tag), Element_Text(e.Tag)});
    return items;
}

void TControllingAnsicht::Stempel_Setzen()
{
    m_stempel = caJetzt();
}

// Sets the named elements to no choice and, with `Daten`, clears the date elements and both date
// fields too. A caller that has just received a date passes false, or it would lose that date.
void TControllingAnsicht::zuruecksetzen(const QStringList& Tags, bool Daten)
{
    // The time span is typed and not picked, so its empty state is an empty text and not "-".
    for (const QString& t : Tags)
        Element_Setzen(t, t == QLatin1String("ZR_AUTO_ZS") ? QString() : QStringLiteral("-"));
    if (!Daten)
        return;
    for (const Element& e : Elemente()) {
        if (e.Tag == QLatin1String("ZR_DAT_VON") || e.Tag == QLatin1String("ZR_DAT_BIS"))
            Element_Setzen(e.Tag, e.Reset);
    }
    Element_Setzen(QStringLiteral("ZR_DATUM_AUTO"), QStringLiteral("-"));
    // The callers here have already set m_intern. Putting the old value back instead of false
    // keeps their guard up for the rest of their work.
    const bool alt = m_intern;
    m_intern = true;
    fensterbau::datumLeeren(m_datumVon);
    fensterbau::datumLeeren(m_datumBis);
    m_intern = alt;
}

// Makes the element the user changed decide the kind of period: ZR_TYPEN is set to match and the
// elements of the other kinds are cleared. Changing ZR_TYPEN itself, or an element outside the
// period, only sets the stamp.
void TControllingAnsicht::elementGeaendert(TwwInspectorItem& Item)
{
    if (m_intern)
        return;
    Stempel_Setzen();
    // Takes off the prefix, so that the comparisons below work for every view.
    const QString tag = Item.Name.mid(m_praefix.size()).toUpper();
    m_intern = true;
    if (tag == QLatin1String("ZR_DAT_VON") || tag == QLatin1String("ZR_DAT_BIS")
        || tag == QLatin1String("ZR_DATUM_AUTO")) {
        Element_Setzen(QStringLiteral("ZR_TYPEN"), QStringLiteral("Datum"));
        zuruecksetzen(QStringList{QStringLiteral("ZR_AUTO"), QStringLiteral("ZR_AUTO_ZS")} + kCaJahrMonat, false);
        // An automatic date range is worked out at once and written into both date elements and
        // both date fields. With code 0 or a failed calculation the dates stay as they are.
        if (tag == QLatin1String("ZR_DATUM_AUTO") && caGewaehlt(Item.Value)) {
            QString von, bis;
            const int c = _Auswertungszeitraum_Code(Item.Value);
            if (c != 0 && _Auswertungszeitraum(c, 0, von, QStringLiteral("dd.mm.yyyy"), bis)) {
                Element_Setzen(QStringLiteral("ZR_DAT_VON"), von);
                Element_Setzen(QStringLiteral("ZR_DAT_BIS"), bis);
                // Qt reads months as MM; mm would mean minutes, so this pattern differs from the
                // one passed to _Auswertungszeitraum.
                m_datumVon->setDate(QDate::fromString(von, QStringLiteral("dd.MM.yyyy")));
                m_datumBis->setDate(QDate::fromString(bis, QStringLiteral("dd.MM.yyyy")));
            }
        } else if (tag != QLatin1String("ZR_DATUM_AUTO")) {
            // The pattern with single letters also reads days and months of one digit, as in
            // 5.3.2024. If the text is no date, the date field keeps its old value while the
            // element shows what was typed.
            const QDate d = QDate::fromString(Item.Value.trimmed(), QStringLiteral("d.M.yyyy"));
            QDateEdit* feld = tag == QLatin1String("ZR_DAT_VON") ? m_datumVon : m_datumBis;
            if (d.isValid())
                feld->setDate(d);
        }
    } else if (tag.startsWith(QLatin1String("ZR_MON")) || tag.startsWith(QLatin1String("ZR_JAHR"))) {
        // The beginning of the tag covers the single value and both bounds, such as ZR_MONAT,
        // ZR_MON_VON and ZR_MON_BIS. Year and month elements don't clear each other, so a month
        // can be combined with a year.
        Element_Setzen(QStringLiteral("ZR_TYPEN"),
                       tag.startsWith(QLatin1String("ZR_MON")) ? QStringLiteral("Monat") : QStringLiteral("Jahr"));
        zuruecksetzen({QStringLiteral("ZR_AUTO"), QStringLiteral("ZR_AUTO_ZS")}, true);
    } else if (tag == QLatin1String("ZR_AUTO") || tag == QLatin1String("ZR_AUTO_ZS")) {
        // An automatic period excludes both the month and year elements and the dates.
        Element_Setzen(QStringLiteral("ZR_TYPEN"), QStringLiteral("Auto"));
        zuruecksetzen(kCaJahrMonat, true);
    }
    m_intern = false;
    m_inspektor->Invalidate();
}

// The way back from a date field to its inspector element. A cleared field gives an invalid date
// and so an empty element. The other date bound is left alone.
void TControllingAnsicht::datumGetippt(QDateEdit* Feld, const char* Tag)
{
    if (m_intern)
        return;
    const QDate d = fensterbau::datum(Feld);
    Stempel_Setzen();
    m_intern = true;
    Element_Setzen(QLatin1String(Tag), d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    Element_Setzen(QStringLiteral("ZR_TYPEN"), QStringLiteral("Datum"));
    zuruecksetzen(QStringList{QStringLiteral("ZR_AUTO"), QStringLiteral("ZR_AUTO_ZS")} + kCaJahrMonat, false);
    m_intern = false;
    m_inspektor->Invalidate();
}

// --- headings -------------------------------------------------------------------------------

void TControllingAnsicht::Panels_Setzen(mv::comp::TInfoPanel* Kopf, mv::comp::TInfoPanel* InfoTicker,
                                        mv::comp::TInfoPanel* FilterInfo)
{
    // The panels are kept as given and may be null. Nothing is written to them here; they show the
    // stored texts at the next Panels_Aktualisieren.
    m_kopf = Kopf;
    m_ticker = InfoTicker;
    m_filterInfo = FilterInfo;
}

// Writes all stored texts again, whichever of them changed, and skips panels that are null.
void TControllingAnsicht::Panels_Aktualisieren()
{
    if (m_ticker)
        m_ticker->SetTitle(m_ueberschrift);
    if (m_filterInfo) {
        m_filterInfo->SetTitle(m_filtername);
        m_filterInfo->SetCaption(m_beschreibung);
    }
    // The help page is named after the view's object name, which must be set before the first
    // refresh to give a usable link.
    if (m_kopf)
        m_kopf->SetHelpLink(objectName() + QStringLiteral(".htm"));
}

void TControllingAnsicht::Ueberschrift_Setzen(const QString& Text)
{
    m_ueberschrift = Text;
    Panels_Aktualisieren();
}

void TControllingAnsicht::Filtername_Setzen(const QString& Text)
{
    m_filtername = Text;
    Panels_Aktualisieren();
}

void TControllingAnsicht::Filterbeschreibung_Setzen(const QString& Text)
{
    m_beschreibung = Text;
    Panels_Aktualisieren();
}

// --- saved filters --------------------------------------------------------------------------

void TControllingAnsicht::filterListeLaden(int Nummer)
{
    // Loads the user's filters anew into m_filter and the box. `Nummer` is the filter to choose
    // afterwards, 0 for none. If loading fails, the old list and the old box stay together.
    const auto l = _Controlling_Filter_Liste(m_filterbox, Aktuelle_Benutzernummer);
    if (!_Ergebnis_Zeigen(l, metaObject()->className() + QStringLiteral(".Filter")))
        return;
    m_filter = *l;
    m_filterAuswahl->clear();
    // The first filter steps in when the wanted number isn't in the new list.
    int aktuell = m_filter.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_filter.size(); ++i) {
        const TGespeicherterFilter& f = m_filter.at(i);
        m_filterAuswahl->addItem(f.Filtername);
        QString hinweis = f.Beschreibung;
        // An empty filter type is shown as the login name in the tool tip, beside name and date of
        // creation.
        m_filterAuswahl->setItemData(i,
                                     QStringLiteral("%1 [%2] %3").arg(f.Filtername,
                                                                      f.Filtertyp.isEmpty() ? Aktueller_Anmeldename
                                                                                            : f.Filtertyp,
                                                                      f.Erstellt.toString(QStringLiteral("dd.MM.yy")))
                                         + QLatin1Char('\n') + hinweis,
                                     Qt::ToolTipRole);
        if (f.Nummer == Nummer)
            aktuell = i;
    }
    // Adding the first entry to an empty box selects it by itself, so the index must be set to -1
    // explicitly when no filter is wanted.
    m_filterAuswahl->setCurrentIndex(Nummer > 0 ? aktuell : -1);
    if (Nummer <= 0)
        m_filterAuswahl->setEditText(QString());
}

// Applies the filter unless it is already in force. Choosing a filter stores its key; choosing it
// again finds the same key and leaves the elements alone. After a change by hand the stamp is a
// time, so the same choice sets the saved values again.
void TControllingAnsicht::_Filter_Auswahl(int Index)
{
    if (Index < 0 || Index >= m_filter.size())
        return;
    const QString vorher = m_stempel;
    Stempel_Setzen();
    m_filterAuswahl->setCurrentIndex(Index);
    const QString schluessel = m_filter.at(Index).Schluessel();
    if (vorher != schluessel)
        _Filter_Anwenden();
    // Stored last, so that the stamp names the filter once its values are in place.
    m_stempel = schluessel;
}

void TControllingAnsicht::_Filter_Anwenden()
{
    const int index = m_filterAuswahl->currentIndex();
    // An empty text means that no filter is chosen, even if the box still has an index.
    if (m_filterAuswahl->currentText().isEmpty() || index < 0 || index >= m_filter.size())
        return;
    const TGespeicherterFilter& f = m_filter.at(index);
    QMap<QString, bool> status;
    // The names of the elements that can be expanded now are gathered first, because the reader of
    // the saved text needs to know which of them to look for.
    aufklappen(m_inspektor->Items(), status);
    const TControllingFiltertext text = _Controlling_Filtertext_Lesen(m_gespeichert, status.keys(), f.Filterdaten);
    Filtername_Setzen(f.Filtername);
    // replace changes the string it is called on, hence the copy; the saved description in
    // m_filter keeps its line breaks, while the panel shows them as blanks.
    QString beschreibung = f.Beschreibung;
    Filterbeschreibung_Setzen(beschreibung.replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    m_intern = true;
    // The keys carry the prefix, which Element_Setzen adds again, so it is taken off here. The
    // codes are looked up anew from the texts in the current pick lists.
    for (auto it = text.Texte.cbegin(); it != text.Texte.cend(); ++it)
        Element_Setzen(it.key().mid(m_praefix.size()), it.value());
    const auto datum = [](QDateEdit* feld, const QString& t) {
        const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("d.M.yyyy"));
        if (d.isValid())
            feld->setDate(d);
        else
            fensterbau::datumLeeren(feld);
    };
    // With m_intern set, the date fields don't follow the elements by themselves. A text that is
    // no date clears its field, so no date of the earlier filter stays behind.
    datum(m_datumVon, Element_Text(QStringLiteral("ZR_DAT_VON")));
    datum(m_datumBis, Element_Text(QStringLiteral("ZR_DAT_BIS")));
    m_intern = false;
    for (auto it = text.Aufklappstatus.cbegin(); it != text.Aufklappstatus.cend(); ++it) {
        if (TwwInspectorItem* i = m_inspektor->GetItemByName(it.key()))
            i->Expanded = it.value();
    }
    m_inspektor->Invalidate();
}

// Notes for each visible element with children whether it is expanded, and goes down into the
// children. What lies under a hidden element isn't visited.
void TControllingAnsicht::aufklappen(const TwwInspectorItems& Items, QMap<QString, bool>& Status) const
{
    for (const auto& i : Items) {
        if (!i->Visible || !i->HasItems())
            continue;
        Status.insert(i->Name, i->Expanded);
        aufklappen(i->Items(), Status);
    }
}

// The shown texts are saved and not the codes. An element the inspector lacks is written with its
// default value, so the saved text has an entry for each name in m_gespeichert.
TControllingFiltertext TControllingAnsicht::filtertext() const
{
    TControllingFiltertext t;
    for (const TControllingFilterElement& e : m_gespeichert) {
        const TwwInspectorItem* i = m_inspektor->GetItemByName(e.Tag);
        t.Texte.insert(e.Tag, i ? i->EditText : e.Vorgabe);
    }
    aufklappen(m_inspektor->Items(), t.Aufklappstatus);
    return t;
}

// Writes a filter with the elements as they stand now; number 0 makes a new one. A rejection is
// shown as plain information, other failures through _Ergebnis_Zeigen, and in both cases list and
// stamp stay unchanged.
void TControllingAnsicht::filterSchreiben(int Nummer, const QString& Name, const QString& Beschreibung, int Besitzer,
                                          bool Recht)
{
    const TErgebnis<int> r =
        _Controlling_Filter_Speichern(m_filterbox, Nummer, Name, Beschreibung, Besitzer,
                                      _Controlling_Filtertext(m_gespeichert, filtertext()), Aktuelle_Benutzernummer, Recht);
    if (r.art() == TErgebnisBasis::Abgelehnt) {
        mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!_Ergebnis_Zeigen(r, metaObject()->className() + QStringLiteral("._Filter_Speichern")))
        return;
    // The result is the number of the saved filter, which chooses it in the reloaded list.
    filterListeLaden(*r);
    const int index = m_filterAuswahl->currentIndex();
    // The elements already hold what was just saved, so the filter counts as applied and choosing
    // it does not set them again.
    if (index >= 0)
        m_stempel = m_filter.at(index).Schluessel();
}

// Overwrites the chosen filter or, for a copy or when none is chosen, asks for name and
// description in the dialog and makes a new one.
void TControllingAnsicht::_Filter_Speichern(bool Neu)
{
    const int index = m_filterAuswahl->currentIndex();
    const bool vorhanden = index >= 0 && index < m_filter.size() && !m_filterAuswahl->currentText().isEmpty();
    if (!Neu && vorhanden) {
        // A copy is needed, since filterSchreiben reloads m_filter while the name and description
        // are still passed by reference.
        const TGespeicherterFilter f = m_filter.at(index);
        if (f.Filtername.trimmed().isEmpty())
            return;
        // Public filters belong to user number 0, so only that user may overwrite them.
        if (f.Oeffentlich() && Aktuelle_Benutzernummer != 0) {
            mv::vcl::messageDlg(QStringLiteral("Öffentliche Filter können nicht geändert werden."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return;
        }
        // A public filter gets here only when the current user is 0, so it keeps owner 0 and stays
        // public.
        filterSchreiben(f.Nummer, f.Filtername, f.Beschreibung, Aktuelle_Benutzernummer, false);
        return;
    }
    // The smart pointer deletes the dialog on each way out, also when the user cancels, and not
    // only when the view as its parent goes.
    std::unique_ptr<TFFilterEigenschaften> d(mv::vcl::createForm<TFFilterEigenschaften>(this));
    d->setCaption(QStringLiteral("Neuer Filter"));
    d->Neuer_Filter = true;
    d->Filtername = vorhanden ? m_filter.at(index).Filtername : QStringLiteral("Neuer Filter");
    // The heading of the evaluation is offered as the description, and a copy starts with the name
    // of the filter it comes from.
    d->Beschreibung = m_ueberschrift;
    d->PersID = Aktuelle_Benutzernummer;
    d->wwCheckBox_OeffentlicherFilter->setChecked(vorhanden && m_filter.at(index).Oeffentlich());
    if (d->showModal() != mv::vcl::mrOk)
        return;
    // a public filter needs the right of the dialog's public box, checked here
    const bool oeffentlich = d->wwCheckBox_OeffentlicherFilter->isChecked();
    const bool recht = _Komponente_Erlaubt(d->wwCheckBox_OeffentlicherFilter);
    // Owner 0 makes the filter public; otherwise it belongs to the person set in the dialog.
    filterSchreiben(0, d->Filtername, d->Beschreibung, oeffentlich ? 0 : d->PersID, recht);
}

void TControllingAnsicht::_Filter_Eigenschaften()
{
    const int index = m_filterAuswahl->currentIndex();
    if (index < 0 || index >= m_filter.size())
        return;
    // Copied for the same reason as when saving: the list is reloaded below.
    const TGespeicherterFilter f = m_filter.at(index);
    if (f.Oeffentlich() && Aktuelle_Benutzernummer != 0) {
        mv::vcl::messageDlg(QStringLiteral("Öffentliche Filter können nicht geändert werden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    std::unique_ptr<TFFilterEigenschaften> d(mv::vcl::createForm<TFFilterEigenschaften>(this));
    d->setCaption(QStringLiteral("Filtereigenschaften ändern - ") + f.Filtername);
    d->Filtername = f.Filtername;
    d->Beschreibung = f.Beschreibung;
    d->PersID = f.PersId;
    // Owner and public state are fixed in this dialog, in contrast to the one for a new filter.
    d->User_Fest = true;
    d->Oeffentlich_Aus = true;
    if (d->showModal() != mv::vcl::mrOk)
        return;
    // the items stay as saved: only name and description change
    const auto r = _Controlling_Filter_Speichern(m_filterbox, f.Nummer, d->Filtername, d->Beschreibung,
                                                 Aktuelle_Benutzernummer, f.Filterdaten, Aktuelle_Benutzernummer, false);
    if (!_Ergebnis_Zeigen(r, metaObject()->className() + QStringLiteral("._Filter_Eigenschaften")))
        return;
    filterListeLaden(*r);
    // Chooses the changed filter in the new list. Its values are set again if its key differs from
    // the stamp, which is so after a change by hand, and these changes are then lost.
    _Filter_Auswahl(m_filterAuswahl->currentIndex());
}

void TControllingAnsicht::_Filter_Loeschen()
{
    const int index = m_filterAuswahl->currentIndex();
    if (index < 0 || index >= m_filter.size())
        return;
    const TGespeicherterFilter f = m_filter.at(index);
    if (f.Oeffentlich() && Aktuelle_Benutzernummer != 0) {
        mv::vcl::messageDlg(QStringLiteral("Öffentliche Filter können nicht gelöscht werden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Only an explicit yes deletes; closing the question counts as no.
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den aktuellen Filter wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    const auto r = _Controlling_Filter_Loeschen(f.Nummer, Aktuelle_Benutzernummer);
    if (!_Ergebnis_Zeigen(r, metaObject()->className() + QStringLiteral("._Filter_Loeschen")))
        return;
    // The list is loaded without a choice, as the deleted number no longer exists.
    filterListeLaden(0);
    if (!m_filter.isEmpty()) {
        m_filterAuswahl->setCurrentIndex(0);
        // setCurrentIndex sends no activated, so the first remaining filter has to be applied by
        // this call. If no filter is left, the elements keep their values.
        _Filter_Auswahl(0);
    }
}

// Takes the reset values of the elements, which are kept apart from the start values used by
// _Filter_Initialisieren.
void TControllingAnsicht::_Filter_Zuruecksetzen()
{
    m_intern = true;
    for (const Element& e : Elemente())
        Element_Setzen(e.Tag, e.Reset);
    fensterbau::datumLeeren(m_datumVon);
    fensterbau::datumLeeren(m_datumBis);
    m_intern = false;
    m_inspektor->Invalidate();
    m_filterAuswahl->setCurrentIndex(-1);
    m_filterAuswahl->setEditText(QString());
    // The stamp no longer names a filter, so the one used before can be chosen again and takes
    // effect.
    Stempel_Setzen();
}

// --- result grid ---------------------------------------------------------------------------------

void TControllingAnsicht::Ergebnis_Zeigen(QTableWidget* Grid, const TControllingErgebnis& Ergebnis,
                                          const QList<std::pair<QString, QString>>& Spalten)
{
    // Fills the grid with the columns in `Spalten`, pairs of field name and heading. The field
    // names must be in upper case, as the result holds them. Sorting must be off meanwhile, since
    // QTableWidget would move rows while their cells are being set. Painting is held back until
    // the grid is full.
    Grid->setUpdatesEnabled(false);
    // clear also removes the headings, so they are set after it.
    Grid->clear();
    Grid->setColumnCount(int(Spalten.size()));
    Grid->setRowCount(int(Ergebnis.size()));
    QStringList titel;
    for (const auto& [feld, text] : Spalten)
        titel << text;
    Grid->setHorizontalHeaderLabels(titel);
    for (int s = 0; s < Spalten.size(); ++s) {
        // A field the result doesn't have gives an empty column under its heading instead of an
        // error.
        const qsizetype f = Ergebnis.Felder.indexOf(Spalten.at(s).first);
        for (int r = 0; r < Ergebnis.size(); ++r) {
            const QVariant v = f >= 0 ? Ergebnis.Zeilen.at(r).at(f) : QVariant();
            auto* item = new QTableWidgetItem;
            const int typ = v.typeId();
            if (typ == QMetaType::Double || typ == QMetaType::Int || typ == QMetaType::LongLong) {
                // Numbers are written in the German manner, with two decimals for floating-point
                // values and none for integers: 1234.5 becomes "1.234,50" and the integer 1234
                // becomes "1.234".
                item->setText(QLocale(QLocale::German).toString(v.toDouble(), 'f', typ == QMetaType::Double ? 2 : 0));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else {
                item->setText(v.toString());
            }
            // The grid takes ownership of the cell, so it isn't deleted here.
            Grid->setItem(r, s, item);
        }
    }
    Grid->setUpdatesEnabled(true);
}

// --- charts ------------------------------------------------------------------------------------

void TControllingAnsicht::Diagramm_Drucken(QPrinter* Drucker)
{
    // Printing and preview pass the same drawing callback, Diagramm_Zeichnen, so paper and preview
    // show the same chart. The target rectangle comes from the printing helper and must be kept
    // to.
    _Diagrammseite_Drucken(Drucker, [this](QPainter& p, const QRectF& ziel) { Diagramm_Zeichnen(p, ziel); });
}

void TControllingAnsicht::Diagramm_Vorschau()
{
    _Vorschau_Drucken(this, QStringLiteral("Diagramm drucken"),
                      [this](QPainter& p, const QRectF& ziel) { Diagramm_Zeichnen(p, ziel); });
    // Has the view painted again after the preview.
    update();
}
