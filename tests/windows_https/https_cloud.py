"""The cloud's sign-in over HTTPS on loopback, for the Windows tier: one
server with a certificate of the test authority the tier's Wine prefix
trusts, one with a certificate nobody trusts. Prints a line per server
("trusted https://127.0.0.1:<port>", "untrusted ...") and serves until
it is stopped.

    https_cloud.py <certificate dir> <e-mail> <password> <token>

POST /api/auth/token with the form of that e-mail and password is answered
with the token, any other sign-in with 401, as the cloud does."""

import http.server
import json
import ssl
import sys
import threading
import urllib.parse

certificates, email, password, token = sys.argv[1:5]


class SignIn(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        form = urllib.parse.parse_qs(body.decode("utf-8"))
        if self.path != "/api/auth/token":
            self.answer(404, {"detail": "Not Found"})
        elif form.get("username") == [email] and form.get("password") == [password]:
            self.answer(200, {"access_token": token, "token_type": "bearer"})
        else:
            self.answer(401, {"detail": "Incorrect username or password"})

    def answer(self, status, value):
        payload = json.dumps(value).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(payload)))
        self.end_headers()
        self.wfile.write(payload)

    def log_message(self, format, *args):
        print("https cloud:", format % args, flush=True)


def serve(name):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), SignIn)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(f"{certificates}/{name}.pem", f"{certificates}/{name}.key")
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(f"{name} https://127.0.0.1:{server.server_address[1]}", flush=True)
    return server


servers = [serve("trusted"), serve("untrusted")]
threads = [threading.Thread(target=server.serve_forever, daemon=True) for server in servers]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
