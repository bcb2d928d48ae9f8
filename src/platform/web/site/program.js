// The program (quartermaster.js and its .wasm) into the page. On a site their names carry their
// content's hash and come from the page's script tag; in the single file both lie inside the
// page. Whatever stops the program from loading (a missing file, a security policy that blocks
// a script or WebAssembly) is said in a sentence rather than left as a page that never loads.
"use strict";

// The site's Content-Security-Policy must allow what the program needs: its own scripts, the
// compiling of its WebAssembly and the fetch of its .wasm.
const qmNeededPolicy = "script-src 'self' 'wasm-unsafe-eval'; connect-src 'self'";
// The directives whose refusal stops the editor; another (the icon's img-src, the styles') only
// costs the page its looks.
const qmNeededDirectives = /^(script-src|script-src-elem|connect-src|default-src|require-trusted-types-for|trusted-types)$/;

function qmLoadProgram(module, scriptTag, cannotStart) {
  const embeddedJs = document.getElementById("program-js");
  const embeddedWasm = document.getElementById("program-wasm");
  const programName = scriptTag?.dataset.program;
  const wasmName = scriptTag?.dataset.wasm;
  let policyBlocked = false;
  const blocked = (what) => {
    policyBlocked = true;
    cannotStart(`A security policy of this page blocks ${what}, so the editor cannot run: ` +
      `the site has to allow it (a Content-Security-Policy of at least ${qmNeededPolicy}).`);
  };

  // Under Trusted Types the program's script (and the service worker) is handed over through a
  // policy that lets through these and nothing else; a site whose policy names no such policy
  // blocks it.
  let policy = null;
  if (window.trustedTypes?.createPolicy) {
    try {
      policy = trustedTypes.createPolicy("quartermaster", {
        createScriptURL: (url) => {
          if (url !== programName && url !== "sw.js") throw new TypeError(`${url} is not the editor's program or its service worker`);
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
  // A policy that only reports blocks nothing; one that blocks what the editor needs is named with
  // what it blocked and the directive that did.
  document.addEventListener("securitypolicyviolation", (event) => {
    if (module.started || event.disposition === "report") return;
    const directive = event.effectiveDirective || event.violatedDirective;
    if (!qmNeededDirectives.test(directive)) return;
    const what = event.blockedURI === "wasm-eval" ? "compiling WebAssembly"
      : wasmName && event.blockedURI.endsWith(wasmName) ? `the editor's program (${wasmName})`
        : event.blockedURI ? `the editor's script (${event.blockedURI})` : "the editor's script";
    blocked(`${what}, by its ${directive} directive`);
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
          // A fetch that a policy refused fails as one the network lost; the policy's own report
          // comes a moment later, and names it.
          setTimeout(() => {
            if (!policyBlocked) cannotStart(`The editor's program (${wasmName}) could not be loaded: reload the page, or check that the site folder is complete.`);
          }, 250);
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
    navigator.serviceWorker.register(policy ? policy.createScriptURL("sw.js") : "sw.js").catch(() => {});
  }
}
