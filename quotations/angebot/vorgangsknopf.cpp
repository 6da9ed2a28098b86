// The process button of a quotations window.
#include "quotations/angebot/vorgangsknopf.h"

#include <QPushButton>
#include <exception>

#include "core/data/dataglobal.h"

namespace {

void vorgangAus(QPushButton* Knopf)
{
    Knopf->setText(QStringLiteral("Vorgang"));
    Knopf->setEnabled(false);
}

} // namespace

TErgebnis<> _Vorgang_Knopf_Zeigen(QPushButton* Knopf, const QString& Belegart, const QString& Belegnummer,
                                  const QString& Meldung)
{
    // Having nothing to count is a success without a message, but the button is reset, as it may
    // still show an earlier document.
    if (Belegnummer.isEmpty() || !_dataGlobal) {
        vorgangAus(Knopf);
        return {};
    }
    try {
        _dataGlobal->_Vorgang_Anzeigen(Belegart, Belegnummer, Knopf);
        return {};
    } catch (const std::exception& e) {
        // The exception ends here; the caller gets its own Meldung, with the exception's text as
        // the detail.
        vorgangAus(Knopf);
        return TErgebnis<>::Fehler(Meldung, QString::fromUtf8(e.what()));
    }
}
