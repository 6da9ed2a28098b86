#pragma once
// IRechnungsanlage: invoices made from what other areas hand over; owned by
// invoicing.
#include <QList>
#include <QString>
#include <optional>

class QWidget;
namespace mv::vcl {
class Form;
}

class IRechnungsanlage {
public:
    static constexpr const char* Name = "IRechnungsanlage";
    virtual ~IRechnungsanlage() = default;

    // The picker of a delivery note whose orders have several invoice
    // addresses, shown modally: the positions (LIEFPOS.NUMMER) the user
    // ticked for one common invoice; nothing when the user cancelled.
    virtual std::optional<QList<int>> Positionen_Einer_Rechnungsadresse(int LieferscheinNr) = 0;
    // A new invoice of the kind ("R", "P") from the delivery note, of the
    // given positions only when some are given, in a new invoice window
    // that is shown (what went wrong it tells the user itself). The window.
    virtual mv::vcl::Form* Rechnung_Aus_Lieferschein(int LieferscheinNr, const QString& Art,
                                                     const QList<int>& Positionen) = 0;
    // The dialog of the invoice kinds as a delivery note offers it (no
    // credit note, no invoice from a proforma), shown modally over the
    // owner: the kind chosen ("R", "P" ...); empty when cancelled.
    virtual QString Rechnungsart_Fuer_Lieferschein_Waehlen(QWidget* Owner) = 0;
    // The list of the invoice and credit note positions of the delivery
    // note, shown. The window.
    virtual mv::vcl::Form* Rechnungen_Des_Lieferscheins_Zeigen(int LieferscheinNr) = 0;
};
