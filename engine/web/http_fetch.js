// The browser side of the cloud client's transport (engine/web/fetch_http_transport.cpp): one
// request through the page's fetch, its answer taken within the limits the game gives.
//
// The body is read from the response's stream as it arrives and the request is cut off once it
// passes its limit, so an answer that never ends, or one the browser inflates (a page cannot ask
// for no compression), holds no more than the limit. A redirect is not followed, cookies are not
// sent, and the whole request, from the first byte to the last, has a deadline.

mergeInto(LibraryManager.library, {
  // Errors told to the callback; 0 when an answer came whole.
  $BrickfallHttp: {
    unreachable: 1,
    tooLarge: 2,
    timedOut: 3,
    redirect: 4,
    headersTooLarge: 5,
  },

  // Sends `method` `url` with `headerLines` ("Name: value" lines) and `bodyLength` bytes at
  // `body`. The answer's body goes to `bodyBuffer` (room for `maxBody` bytes) and its headers,
  // as "name: value\r\n" lines, to `headerBuffer` (room for `maxHeaders` bytes, the terminating
  // NUL included). callback(userData, status, bodyLength, headerLength, error) runs once, on the
  // main thread, unless the page goes first.
  brickfall_web_http_send__deps: ['$BrickfallHttp'],
  brickfall_web_http_send: function(method, url, headerLines, body, bodyLength, bodyBuffer,
                                    maxBody, headerBuffer, maxHeaders, timeoutMs, callback,
                                    userData) {
    var controller = new AbortController();
    var ended = false;
    var timer = 0;
    var finish = function(status, received, headerLength, error) {
      if (ended) return;
      ended = true;
      clearTimeout(timer);
      if (error) controller.abort();
      {{{ makeDynCall('viiiii', 'callback') }}}(userData, status, received, headerLength, error);
    };
    timer = setTimeout(function() { finish(0, 0, 0, BrickfallHttp.timedOut); }, timeoutMs);

    var headers = new Headers();
    UTF8ToString(headerLines).split('\n').forEach(function(line) {
      var colon = line.indexOf(':');
      if (colon > 0) headers.append(line.slice(0, colon), line.slice(colon + 1).trim());
    });
    var init = {
      method: UTF8ToString(method),
      headers: headers,
      redirect: 'manual',
      credentials: 'omit',
      cache: 'no-store',
      signal: controller.signal,
    };
    if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);

    fetch(UTF8ToString(url), init).then(function(response) {
      if (ended) return;
      if (response.type === 'opaqueredirect') return finish(0, 0, 0, BrickfallHttp.redirect);
      var text = '';
      response.headers.forEach(function(value, name) { text += name + ': ' + value + '\r\n'; });
      var headerLength = lengthBytesUTF8(text);
      if (headerLength + 1 > maxHeaders) return finish(0, 0, 0, BrickfallHttp.headersTooLarge);
      stringToUTF8(text, headerBuffer, maxHeaders);
      if (!response.body) return finish(response.status, 0, headerLength, 0);
      var reader = response.body.getReader();
      var received = 0;
      var next = function() {
        reader.read().then(function(chunk) {
          if (ended) return;
          if (chunk.done) return finish(response.status, received, headerLength, 0);
          if (received + chunk.value.length > maxBody) {
            return finish(0, 0, 0, BrickfallHttp.tooLarge);
          }
          HEAPU8.set(chunk.value, bodyBuffer + received);
          received += chunk.value.length;
          next();
        }, function() { finish(0, 0, 0, BrickfallHttp.unreachable); });
      };
      next();
    }, function() { finish(0, 0, 0, BrickfallHttp.unreachable); });
  },
});
