#pragma once

// How the setup exchange with a strip ended. The log lines written during the
// exchange are the only record of which stage failed.
enum class KorinProvisionResult {
    success,     // both settings acknowledged; the strip now joins the router and the cloud server
    unreachable, // no connection to the strip could be made
    rejected,    // input refused before sending, or a reply missing or without its acknowledgement
    error,       // the connection failed while the exchange was under way
};
