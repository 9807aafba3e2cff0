#include "certificate_failure.h"

#include <algorithm>

namespace {

bool isDateError(const QSslError &error) {
    return error.error() == QSslError::CertificateNotYetValid ||
           error.error() == QSslError::CertificateExpired;
}

} // namespace

NetworkError::Kind secureFailureKind(const QList<QSslError> &errors) {
    if (errors.isEmpty())
        return NetworkError::Kind::secureChannel;
    // A date error beside an identity error: the identity is what is wrong,
    // a correct clock would not make the certificate trusted.
    return std::all_of(errors.begin(), errors.end(), isDateError) ? NetworkError::Kind::certificateDate
                                                                  : NetworkError::Kind::certificateIdentity;
}
