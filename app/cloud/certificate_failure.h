#pragma once

#include "transport_errors.h"

#include <QList>
#include <QSslError>

// What a refused certificate tells the technician to look at: a certificate
// outside its validity dates usually means the PC's clock is wrong; any other
// refusal (an issuer nobody trusts, a name that is not the service's) means
// the server could not be shown to be the service, which no clock explains.
// Without certificate errors the handshake failed for another reason.
NetworkError::Kind secureFailureKind(const QList<QSslError> &errors);
