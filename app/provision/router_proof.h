#pragma once

// How far a recorded router pair was proved: joined with Internet, joined
// without it, accepted by the technician after a warning, or recorded without
// a test because the PC's Wi-Fi could not run one.
enum class RouterProof { verified, joinedWithoutInternet, continuedUnverified, untested };
