/*
 * Sorts one line by its prefix, which must match in case, and takes the fields after it. A known
 * prefix with bad fields gets a malformed kind of its own, so the caller can tell it from a line
 * with no known prefix, which stays unknown.
 */
#include "setup_request.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString serverAddressPrefix = QStringLiteral("up:ip:");
const QString credentialsPrefix = QStringLiteral("up:connect:");

bool isIpv4(const QString &text) {
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        // The length and digit tests come before toInt(), so it cannot fail or overflow. "001"
        // passes; "+1", "256" and the empty part in "1..2.3" do not.
        if (part.isEmpty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }) ||
            part.toInt() > 255)
            return false;
    }
    return true;
}

SetupRequest serverAddressRequest(const QString &address) {
    SetupRequest request;
    request.kind =
        isIpv4(address) ? SetupRequest::Kind::serverAddress : SetupRequest::Kind::malformedServerAddress;
    request.serverAddress = address;
    return request;
}

// The first ":" ends the SSID; the password is the rest, colons and all.
SetupRequest credentialsRequest(const QString &fields) {
    SetupRequest request;
    const qsizetype separator = fields.indexOf(u':');
    // -1 means no colon and 0 an empty SSID. "home:" is valid and gives an empty password.
    if (separator <= 0) {
        request.kind = SetupRequest::Kind::malformedCredentials;
        return request;
    }
    request.kind = SetupRequest::Kind::wifiCredentials;
    request.ssid = fields.left(separator);
    request.password = fields.mid(separator + 1);
    return request;
}

} // namespace

SetupRequest SetupRequest::parse(const QString &line) {
    if (line.startsWith(serverAddressPrefix))
        return serverAddressRequest(line.mid(serverAddressPrefix.size()));
    if (line.startsWith(credentialsPrefix))
        return credentialsRequest(line.mid(credentialsPrefix.size()));
    return SetupRequest();
}
