#pragma once
// For tests: every modal form shown while an instance lives is handed to the
// driver instead of running its own loop (the driver sets the result).
#include <utility>

#include "platform/vcl/form.h"

namespace mv::vcl {

class ModalTreiber {
public:
    explicit ModalTreiber(Form::ModalDriver treiber) { Form::setModalDriver(std::move(treiber)); }
    ~ModalTreiber() { Form::setModalDriver(nullptr); }
    ModalTreiber(const ModalTreiber&) = delete;
    ModalTreiber& operator=(const ModalTreiber&) = delete;
};

} // namespace mv::vcl
