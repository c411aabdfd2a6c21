#!/usr/bin/env bash
# Builds the engine (Emscripten), the course's projects and the guides' HTML, and the page (Vite)
# into web/dist/ and serves it on localhost; nothing leaves the browser. Usage: scripts/web.sh [--build-only] [--port N] [--no-deps]
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=false
deps=true
port=8080
while [ $# -gt 0 ]; do
  case $1 in
    --build-only) build_only=true ;;
    --port) port=$2; shift ;;
    --no-deps) deps=false ;;
    -h|--help) sed -n '2,3p' "$0" | sed 's/^# //'; exit 0 ;;
    *) echo "scripts/web.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

$deps && bash scripts/deps.sh --web
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DZUMLO_WEB=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j "$(nproc)"
mkdir -p web/public/engine
cp build-web/zumlo-engine.js build-web/zumlo-engine.wasm web/public/engine/
# The course (made by the engine's core under Node.js) and the guides (pandoc), beside the page.
rm -rf web/public/course web/public/doc
cp -R build-web/course web/public/course
if [ -d build-web/doc ]; then
  cp -R build-web/doc web/public/doc
else
  echo "scripts/web.sh: the guides were not made (pandoc is missing): the page's links lead nowhere" >&2
fi

cd web
npm ci --no-audit --no-fund --loglevel=error
npm run build --silent
echo "The page is in web/dist/ (any static web server can host it)."
$build_only && exit 0
echo "Serving http://127.0.0.1:$port/ (Ctrl+C ends)"
exec npx vite preview --host 127.0.0.1 --port "$port" --strictPort
