#!/usr/bin/env python3
"""An SMTP server for the alarm e-mail tests, on 127.0.0.1 only.

Every message it accepts is written into the folder as N.eml (the bytes as received) and N.json
(the envelope, whether the session was encrypted, the login, and the subject and text as Python's
own e-mail parser decodes them). The first line on standard output, "listening PORT", names the
port it took; it serves until it is stopped.

  --refuse CODE        answer every message's data with CODE (a 4xx or 5xx) and keep nothing
  --auth USER:PASSWORD require this login before a message is accepted
  --starttls CERT KEY  offer STARTTLS with this certificate
  --tls CERT KEY       speak TLS from the first byte (an "smtps" server)
  --slow-250 SECONDS   keep each message as usual, then wait this long before its final "250"
                       (a server that takes the message and is slow to confirm it)
"""
import argparse
import asyncio
import json
import os
import ssl
import sys
import warnings
from email import policy
from email.parser import BytesParser

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

# aiosmtpd itself still fills the deprecated login_data after a login.
warnings.filterwarnings("ignore", message="Session.login_data")


class Handler:
    def __init__(self, folder, refuse, slow):
        self.folder = folder
        self.refuse = refuse
        self.slow = slow
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        if self.refuse:
            return f"{self.refuse} Refused for the test"
        self.count += 1
        raw = envelope.original_content or envelope.content
        message = BytesParser(policy=policy.default).parsebytes(raw)
        body = message.get_body(preferencelist=("plain",))
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "tls": server.transport.get_extra_info("ssl_object") is not None,
            "login": session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else None,
            "subject": str(message["subject"]),
            # The text with its line ends as Python reads text: the raw file keeps the CRLF.
            "text": body.get_content().replace("\r\n", "\n") if body is not None else None,
        }
        base = os.path.join(self.folder, str(self.count))
        with open(base + ".eml", "wb") as f:
            f.write(raw)
        with open(base + ".json", "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        if self.slow:
            await asyncio.sleep(self.slow)
        return "250 OK"


def context(cert, key):
    c = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    c.load_cert_chain(cert, key)
    return c


async def main():
    a = argparse.ArgumentParser()
    a.add_argument("--folder", required=True)
    a.add_argument("--refuse")
    a.add_argument("--auth")
    a.add_argument("--starttls", nargs=2)
    a.add_argument("--tls", nargs=2)
    a.add_argument("--slow-250", type=float, default=0)
    o = a.parse_args()

    handler = Handler(o.folder, o.refuse, o.slow_250)
    # A slow confirmation must not be cut short by the server's own idle timeout.
    kwargs = {"hostname": "smtp.test", "decode_data": False, "timeout": max(300, o.slow_250 * 2)}
    if o.auth:
        user, password = o.auth.split(":", 1)

        def authenticator(server, session, envelope, mechanism, data):
            ok = isinstance(data, LoginPassword) and data.login.decode() == user and data.password.decode() == password
            return AuthResult(success=ok, auth_data=data if ok else None)

        kwargs.update(authenticator=authenticator, auth_required=True,
                      auth_require_tls=bool(o.starttls or o.tls))
    if o.starttls:
        kwargs["tls_context"] = context(*o.starttls)
    loop = asyncio.get_running_loop()
    server = await loop.create_server(lambda: SMTP(handler, loop=loop, **kwargs), host="127.0.0.1", port=0,
                                      ssl=context(*o.tls) if o.tls else None)
    print("listening", server.sockets[0].getsockname()[1], flush=True)
    async with server:
        await server.serve_forever()


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        sys.exit(0)
