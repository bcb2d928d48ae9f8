// The program (quartermaster.js and its .wasm) into the page. On a site their names carry their
// content's hash and come from the page's script tag; in the single file both lie inside the
// page. Whatever stops the program from loading (a missing file, a security policy that blocks
// a script or WebAssembly) is said in a sentence rather than left as a page that never loads.
"use strict";

// The site's Content-Security-Policy must allow what the program needs: its own scripts and the
// compiling of its WebAssembly.
const qmNeededPolicy = "script-src 'self' 'wasm-unsafe-eval'";

function qmLoadProgram(module, scriptTag, cannotStart) {
  const embeddedJs = document.getElementById("program-js");
  const embeddedWasm = document.getElementById("program-wasm");
  const programName = scriptTag?.dataset.program;
  const wasmName = scriptTag?.dataset.wasm;
  const blocked = (what) => cannotStart(`A security policy of this page blocks ${what}, so the editor cannot run: ` +
    `the site has to allow it (a Content-Security-Policy of at least ${qmNeededPolicy}).`);

  // Under Trusted Types the program's script is handed over through a policy that lets through
  // this program and nothing else; a site whose policy names no such policy blocks it.
  let policy = null;
  if (window.trustedTypes?.createPolicy) {
    try {
      policy = trustedTypes.createPolicy("quartermaster", {
        createScriptURL: (url) => {
          if (url !== programName) throw new TypeError(`${url} is not the editor's program`);
          return url;
        },
        createScript: (text) => {
          if (text !== embeddedJs?.textContent) throw new TypeError("not the editor's program");
          return text;
        },
      });
    } catch {
      blocked("the editor's script (its Trusted Types policy allows no policy named quartermaster)");
      return;
    }
  }
  document.addEventListener("securitypolicyviolation", (event) => {
    if (!module.started) blocked(`${event.blockedURI || "a script"} (${event.violatedDirective})`);
  });

  // The .wasm: fetched by its name on a site, decoded from the page in the single file.
  const wasmBytes = embeddedWasm
    ? Promise.resolve(Uint8Array.from(atob(embeddedWasm.textContent.trim()), (c) => c.charCodeAt(0)))
    : fetch(wasmName).then((response) => {
      if (!response.ok) throw Object.assign(new Error(`${wasmName}: ${response.status} ${response.statusText}`), { missing: true });
      return response.arrayBuffer();
    }, (error) => {
      throw Object.assign(error, { missing: true });
    });
  module.instantiateWasm = (imports, receive) => {
    wasmBytes
      .then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then(({ instance, module: compiled }) => receive(instance, compiled), (error) => {
        if (error.missing) {
          cannotStart(`The editor's program (${wasmName}) could not be loaded: reload the page, or check that the site folder is complete.`);
        } else if (error instanceof WebAssembly.CompileError && /unsafe-eval|Content Security Policy/i.test(error.message)) {
          blocked("compiling WebAssembly");
        } else {
          cannotStart(`The editor's program could not be started here (${error.message}): open the page in a current Chrome, Edge, Firefox or Safari.`);
        }
      });
    return {};
  };

  const program = document.createElement("script");
  program.onerror = () => cannotStart(`The editor itself (${programName}) could not be loaded: reload the page, or check that the site folder is complete.`);
  try {
    if (embeddedJs) program.text = policy ? policy.createScript(embeddedJs.textContent) : embeddedJs.textContent;
    else program.src = policy ? policy.createScriptURL(programName) : programName;
  } catch {
    blocked("the editor's script");
    return;
  }
  document.body.append(program);

  // A site is kept by a service worker for use without the network; the single file needs none.
  if (!embeddedJs && "serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }
}
